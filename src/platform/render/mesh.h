#pragma once
// Triangle mesh with vertex colours, the shape every model, track piece and baked pose is drawn
// from. Plain data: fill the arrays, or build parts with MeshBuilder and merge them with Append.
//
// Winding: a triangle's front is the side from which its corners run clockwise, so that
// cross(b - a, c - a) points out of the front (left-handed world). Back faces are culled unless the
// material is double-sided.
// Texture coordinates have (0, 0) at the bottom-left of the image.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/resources/asset.h"

namespace platform::render {

class Mesh : public Asset {
  public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;   // one per vertex, or empty for white
    std::vector<glm::vec3> normals;  // one per vertex for smooth lighting, or empty for flat faces
    std::vector<glm::vec2> uvs;      // one per vertex, or empty when untextured
    std::vector<uint32_t> indices;   // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();

    // Adds `part` with every vertex moved by `transform` (normals follow, unscaled). Optional
    // arrays stay consistent: a side that lacks one contributes defaults.
    void Append(const Mesh& part, const glm::mat4& transform = glm::mat4(1));
    // Multiplies every vertex colour (filling in white first when there are none).
    void Tint(const glm::vec4& color);
    // Smooth normals: the area-weighted average of the faces around each vertex.
    void RecalculateNormals();

    // Whether the arrays agree: whole triangles, indices in range, optional arrays empty or one per
    // vertex. The renderer skips (and reports) a mesh that fails this.
    bool IsValid() const;
};

}  // namespace platform::render
