#pragma once
// A camera as plain data, and the conversions between world, viewport and screen space. The
// scene's Camera component fills one of these every frame and calls the conversions on it.
//
// Conventions, shared by the whole game:
// - World: y up, z forward, x right (left-handed); rotations are quaternions.
// - View space: the camera at the origin looking along +z, y up, x right.
// - Viewport space: (0, 0) is the bottom-left and (1, 1) the top-right corner of the camera's
//   viewport rectangle; z is the distance in front of the camera in world units (view-space z,
//   negative behind the camera).
// - Screen space: pixels of the render target, (0, 0) at the bottom-left, y up; z as above.
//   SDL addresses pixels from the top-left with y down: ScreenToSdl/SdlToScreen flip between them.
// - Clip space depth runs 0 at the near plane to 1 at the far plane.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::render {

// A rectangle in fractions of the render target (x, y from the bottom-left).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// A rectangle in screen pixels (x, y from the bottom-left).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class ClearMode {
    Sky,         // the frame's sky material, or the background colour when it has none
    SolidColor,  // the background colour
    Nothing,     // draw over what is there (overlay cameras)
};

struct CameraState {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};

    bool orthographic = false;
    float fieldOfViewDeg = 60;   // vertical, perspective only
    float orthographicSize = 5;  // half the view height in world units, orthographic only
    float nearClip = 0.3f;
    float farClip = 1000;
    // Width ÷ height of the view; 0 takes it from the viewport's size in pixels.
    float aspect = 0;

    ViewportRect rect;
    glm::ivec2 targetSize{0, 0};  // pixels of the render target the camera draws into

    ClearMode clear = ClearMode::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = ~0u;  // bit n set: items on layer n are drawn

    // The viewport rectangle in pixels, clamped to the render target.
    PixelRect PixelViewport() const;
    float Aspect() const;

    glm::mat4 WorldToCamera() const;
    glm::mat4 CameraToWorld() const;
    // View space to clip space (depth 0 at near, 1 at far).
    glm::mat4 Projection() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // Between screen space (y up from the bottom) and SDL pixels (y down from the top).
    glm::vec2 ScreenToSdl(const glm::vec2& screen) const;
    glm::vec2 SdlToScreen(const glm::vec2& sdl) const;
};

}  // namespace platform::render
