#pragma once
// What the scene hands the renderer for one camera: plain data, rebuilt every frame.
// Lifetime: the pointers and spans need only stay valid for the call they are passed to.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>

#include "platform/render/camera_state.h"

namespace platform::render {

class Mesh;
class Material;
class Texture;
class PostProcessPass;

// One mesh renderer's draw. A null material draws as "Lit/VertexColor" with its defaults.
struct RenderItem {
    const Mesh* mesh = nullptr;
    glm::mat4 world{1};
    const Material* material = nullptr;
    int layer = 0;  // 0..31, matched against the camera's culling mask
};

// An immediate-mode quad in world space (corners clockwise seen from the front: bottom-left,
// top-left, top-right, bottom-right), drawn both sides, sorted with the meshes.
struct WorldQuad {
    glm::vec3 corners[4];
    glm::vec4 color{1};
    const Texture* texture = nullptr;  // whole image, (0, 0) at corners[0]
    int layer = 0;
};

// The sun, the ambient light and the distance fog, shared by the cameras of a scene.
struct SceneLighting {
    glm::vec3 lightDirection{0.35f, -0.8f, 0.5f};  // the way the light travels
    glm::vec3 lightColor{0.75f, 0.72f, 0.66f};
    glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};
    bool fog = false;
    glm::vec3 fogColor{0.8f, 0.87f, 0.95f};
    float fogStart = 20;  // view depth where the fog begins, world units
    float fogEnd = 80;    // and where it hides everything
};

struct CameraFrame {
    CameraState camera;
    std::span<const RenderItem> items;
    std::span<const WorldQuad> quads;
    // Run in order on the camera's finished image.
    std::span<PostProcessPass* const> passes;
    // A "Sky/Gradient" material for ClearMode::Sky; without one the background colour is used.
    const Material* sky = nullptr;
};

}  // namespace platform::render
