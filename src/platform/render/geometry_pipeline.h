#pragma once
// Turns one camera's render list into screen triangles ready for SDL_RenderGeometry: transforms
// on the CPU, drops back faces, lights each vertex, adds fog, clips against the near and far
// planes (and a guard band around the view, so SDL never sees huge coordinates), then sorts back
// to front. There is no depth buffer: the sort is what hides far things behind near ones.
//
// Sort key: the render queue first, then the triangle's farthest corner, then submission order.
// The farthest corner (rather than the centre) keeps a ground made of cells under the things that
// stand on it: a cell always reaches at least as far back as a box resting on it. Surfaces that
// lie in one plane and overlap (a road on the grass, a stripe on the road) cannot be ordered by
// depth: give their materials increasing render queues below the default.
// Triangles with a non-finite corner are dropped, and so are fully transparent ones.

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/render/render_list.h"

namespace platform::render {

struct ScreenTriangle {
    SDL_Vertex v[3];  // SDL pixels: y down from the top of the render target
    const Texture* texture = nullptr;
    float depth = 0;  // sort depth, view-space z of the farthest corner
    uint32_t sequence = 0;
    int queue = 0;
    bool blended = false;  // needs alpha blending (translucent or textured)
};

struct GeometryStats {
    int itemsDrawn = 0;
    int itemsSkipped = 0;  // culled by layer, no mesh, invalid mesh, non-surface shader
    int trianglesIn = 0;
    int trianglesCulled = 0;   // back faces and degenerate ones
    int trianglesClipped = 0;  // wholly outside the view volume or fully transparent
    int trianglesOut = 0;
};

class GeometryPipeline {
  public:
    // The frame's triangles, sorted in drawing order. Lifetime: valid until the next Build.
    std::span<const ScreenTriangle> Build(const CameraFrame& frame, const SceneLighting& lighting);
    const GeometryStats& stats() const { return stats_; }

    struct Surface;  // one item's resolved inputs (internal)

  private:
    void AddSurface(const Surface& s);
    void EmitClipped(const Surface& s, const glm::vec4 clip[3], const glm::vec4 color[3],
                     const glm::vec2 uv[3], float depth);
    // A textured triangle: split where its coordinates cross into another copy of the texture.
    void EmitTiled(const Surface& s, const glm::vec4 clip[3], const glm::vec4 color[3],
                   const glm::vec2 uv[3], float depth);

    // Per-build constants.
    glm::mat4 view_{1}, projection_{1};
    glm::vec4 pixelRect_{0};  // x, y (SDL, top-left), width, height
    float targetHeight_ = 0;
    bool orthographic_ = false;
    const SceneLighting* lighting_ = nullptr;
    glm::vec3 toLightView_{0, 1, 0};

    std::vector<glm::vec3> viewPositions_;
    std::vector<ScreenTriangle> triangles_;
    std::unordered_set<const void*> reported_;
    GeometryStats stats_;
    uint32_t sequence_ = 0;
};

}  // namespace platform::render
