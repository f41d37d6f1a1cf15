#pragma once
// Low-poly primitives for building models from parts. Every shape is centred on the origin, has
// its fronts facing out (see mesh.h for the winding) and carries normals; "flat" shapes give each
// face its own vertices so faces light as facets, smooth ones share vertices between faces.
//
//   Mesh body = MeshBuilder::Box({1, 2, 1}, red);
//   body.Append(MeshBuilder::Sphere(0.4f, 8, 6, skin), MeshBuilder::Trs({0, 1.4f, 0}));

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/mesh.h"

namespace platform::render {

class MeshBuilder {
  public:
    // Position, then rotation, then scale applied to a point (scale first).
    static glm::mat4 Trs(const glm::vec3& position,
                         const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                         const glm::vec3& scale = glm::vec3(1));

    static Mesh Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1));
    // In the x-z plane facing up (+y), split into a grid of segmentsX × segmentsZ cells.
    static Mesh Plane(float width, float depth, const glm::vec4& color = glm::vec4(1),
                      int segmentsX = 1, int segmentsZ = 1);
    // In the x-y plane facing a camera that looks along +z, textured corner to corner.
    static Mesh Quad(float width, float height, const glm::vec4& color = glm::vec4(1));
    // Axis along y.
    static Mesh Cylinder(float radius, float height, int segments,
                         const glm::vec4& color = glm::vec4(1), bool smooth = false);
    // Base at y = -height / 2, apex at +height / 2.
    static Mesh Cone(float radius, float height, int segments,
                     const glm::vec4& color = glm::vec4(1));
    // Latitude-longitude sphere: `segments` around, `rings` from pole to pole.
    static Mesh Sphere(float radius, int segments, int rings, const glm::vec4& color = glm::vec4(1),
                       bool smooth = true);
    // Twenty flat faces: rocks, bushes, tree tops.
    static Mesh Icosahedron(float radius, const glm::vec4& color = glm::vec4(1));
};

}  // namespace platform::render
