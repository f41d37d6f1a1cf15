/*
 * Builds primitive shapes as meshes centred on the origin, and composes transform matrices. Each
 * shape works out its corners and passes them to small helpers that append vertices and the
 * indices referring to them. Positions, normals, colours and texture coordinates grow together
 * through AddVertex, so their counts stay equal. Corner order decides which side is visible:
 * cross(b - a, c - a) must point outwards. Flat facets get vertices of their own, since a shared
 * vertex can hold only one normal.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::render {
namespace {

// Returns the new vertex's index; callers add the rest of a facet straight after it and count on
// from that index.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec4& c,
                   const glm::vec2& uv = glm::vec2(0)) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddIndices(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Unit normal on the side the winding faces: a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) gives (0,
// 1, 0). A triangle of zero area has no direction and gets straight up, which avoids dividing by
// zero.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0 ? n / len : glm::vec3(0, 1, 0);
}

// A facet with its own three vertices.
void AddFlatTriangle(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec4& color) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const uint32_t i = AddVertex(m, a, n, color);
    AddVertex(m, b, n, color);
    AddVertex(m, c, n, color);
    AddIndices(m, i, i + 1, i + 2);
}

// Corners p0..p3 run clockwise seen from the front (bottom-left, top-left, top-right,
// bottom-right).
void AddFlatQuad(Mesh& m, const std::array<glm::vec3, 4>& p, const glm::vec4& color) {
    // Three corners settle the normal for all four, so the quad must be planar. Its two triangles
    // share the diagonal from p[0] to p[2].
    const glm::vec3 n = FaceNormal(p[0], p[1], p[2]);
    static constexpr glm::vec2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const uint32_t i = AddVertex(m, p[0], n, color, kUv[0]);
    for (int k = 1; k < 4; ++k) AddVertex(m, p[k], n, color, kUv[k]);
    AddIndices(m, i, i + 1, i + 2);
    AddIndices(m, i, i + 2, i + 3);
}

// Angle 0 lies on +x and a quarter turn on +z. The corner orders in Cylinder and Cone depend on
// this direction; reversing it would turn their faces inside out.
glm::vec3 Ring(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

glm::mat4 MeshBuilder::Trs(const glm::vec3& position, const glm::quat& rotation,
                           const glm::vec3& scale) {
    // Applies right to left: scale, rotation, translation. With scale 2, a 90 degree turn about y
    // and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0,
    // -2).
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1), scale);
}

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // For each face: outward axis n, and axes u (right) and v (up) seen from outside, chosen so
    // that cross(v, u) = n.
    struct Face {
        glm::vec3 n, u, v;
    };
    static constexpr Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : kFaces) {
        // The products are per component, so each axis picks up its own half size. For size (2, 4,
        // 6) the +x face has c = (1, 0, 0), u = (0, 0, 3) and v = (0, 2, 0), and its first corner
        // c - u - v is (1, -2, -3).
        const glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        AddFlatQuad(m, {c - u - v, c - u + v, c + u + v, c + u - v}, color);
    }
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, const glm::vec4& color, int segmentsX,
                        int segmentsZ) {
    Mesh m;
    // At least one cell each way, which also keeps the divisions by sx and sz from dividing by
    // zero.
    const int sx = std::max(1, segmentsX), sz = std::max(1, segmentsZ);
    for (int j = 0; j <= sz; ++j) {
        for (int i = 0; i <= sx; ++i) {
            const float fx = static_cast<float>(i) / sx, fz = static_cast<float>(j) / sz;
            AddVertex(m, {(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, {0, 1, 0}, color, {fx, fz});
        }
    }
    // Vertices lie row by row, sx + 1 to a row, and neighbouring cells share them. With sx = 2,
    // cell (1, 0) uses vertices 1, 4, 5 and 2.
    auto at = [sx](int i, int j) { return static_cast<uint32_t>(j * (sx + 1) + i); };
    for (int j = 0; j < sz; ++j) {
        for (int i = 0; i < sx; ++i) {
            // Corners in the order that makes cross(b - a, c - a) point up (+y).
            AddIndices(m, at(i, j), at(i, j + 1), at(i + 1, j + 1));
            AddIndices(m, at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return m;
}

// Stands upright in the xy plane. Its corner order makes the front face -z, so it is culled from
// the +z side unless the material is double-sided.
Mesh MeshBuilder::Quad(float width, float height, const glm::vec4& color) {
    Mesh m;
    const float w = width * 0.5f, h = height * 0.5f;
    AddFlatQuad(
        m, {glm::vec3(-w, -h, 0), glm::vec3(-w, h, 0), glm::vec3(w, h, 0), glm::vec3(w, -h, 0)},
        color);
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec4& color,
                           bool smooth) {
    Mesh m;
    // Fewer than three sides would enclose no volume.
    const int n = std::max(3, segments);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const float step = glm::two_pi<float>() / n;
    for (int k = 0; k < n; ++k) {
        const float a0 = k * step, a1 = (k + 1) * step;
        const std::array<glm::vec3, 4> p = {Ring(radius, a0, y0), Ring(radius, a0, y1),
                                            Ring(radius, a1, y1), Ring(radius, a1, y0)};
        if (!smooth) {
            AddFlatQuad(m, p, color);
            continue;
        }
        // Smooth normals point straight out from the axis at each edge. Adjacent sides repeat the
        // edge's vertices but give them matching normals, so the lighting runs on without a
        // crease.
        const glm::vec3 n0 = Ring(1, a0, 0), n1 = Ring(1, a1, 0);
        const uint32_t i = AddVertex(m, p[0], n0, color);
        AddVertex(m, p[1], n0, color);
        AddVertex(m, p[2], n1, color);
        AddVertex(m, p[3], n1, color);
        AddIndices(m, i, i + 1, i + 2);
        AddIndices(m, i, i + 2, i + 3);
    }
    for (int k = 0; k < n; ++k) {
        const float a0 = k * step, a1 = (k + 1) * step;
        // The caps wind in opposite directions: a1 before a0 faces up, a0 before a1 faces down.
        // They are flat even when the side is smooth, so the rim stays a hard edge.
        AddFlatTriangle(m, {0, y1, 0}, Ring(radius, a1, y1), Ring(radius, a0, y1), color);
        AddFlatTriangle(m, {0, y0, 0}, Ring(radius, a0, y0), Ring(radius, a1, y0), color);
    }
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const glm::vec4& color) {
    Mesh m;
    const int n = std::max(3, segments);
    const float y0 = -height * 0.5f;
    const glm::vec3 apex(0, height * 0.5f, 0);
    const float step = glm::two_pi<float>() / n;
    for (int k = 0; k < n; ++k) {
        const glm::vec3 b0 = Ring(radius, k * step, y0), b1 = Ring(radius, (k + 1) * step, y0);
        // Going from the base up to the apex and on to the next base point keeps the front
        // outwards, as on the cylinder's side.
        AddFlatTriangle(m, b0, apex, b1, color);
        AddFlatTriangle(m, {0, y0, 0}, b0, b1, color);
    }
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings, const glm::vec4& color,
                         bool smooth) {
    Mesh m;
    const int ns = std::max(3, segments), nr = std::max(2, rings);
    auto point = [&](int ring, int seg) {
        // Latitude runs from -90 degrees at ring 0 to +90 at ring nr; with nr = 4, ring 1 is at
        // -45. The resulting point has unit length, so the smooth sphere also uses it as the
        // normal.
        const float lat = -glm::half_pi<float>() + glm::pi<float>() * ring / nr;
        const float lon = glm::two_pi<float>() * seg / ns;
        return glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat),
                         std::cos(lat) * std::sin(lon));
    };
    if (smooth) {
        for (int r = 0; r <= nr; ++r) {
            // Both loops include their upper end. The extra column repeats the first meridian, so
            // the last segment can use s + 1 without wrapping round.
            for (int s = 0; s <= ns; ++s) {
                const glm::vec3 p = point(r, s);
                AddVertex(m, p * radius, p, color);
            }
        }
    }
    auto at = [ns](int r, int s) { return static_cast<uint32_t>(r * (ns + 1) + s); };
    for (int r = 0; r < nr; ++r) {
        for (int s = 0; s < ns; ++s) {
            // Longitude grows to the right and latitude upwards, seen from outside; the pole
            // rows lose one triangle of their quad to zero area.
            const bool bottomPole = r == 0, topPole = r == nr - 1;
            if (smooth) {
                if (!topPole) AddIndices(m, at(r, s), at(r + 1, s), at(r + 1, s + 1));
                if (!bottomPole) AddIndices(m, at(r, s), at(r + 1, s + 1), at(r, s + 1));
                continue;
            }
            const glm::vec3 p0 = point(r, s) * radius, p1 = point(r + 1, s) * radius;
            const glm::vec3 p2 = point(r + 1, s + 1) * radius, p3 = point(r, s + 1) * radius;
            if (!topPole) AddFlatTriangle(m, p0, p1, p2, color);
            if (!bottomPole) AddFlatTriangle(m, p0, p2, p3, color);
        }
    }
    return m;
}

Mesh MeshBuilder::Icosahedron(float radius, const glm::vec4& color) {
    // The golden ratio, about 1.618, which makes all edges between the corners below equal. Those
    // corners are about 1.902 from the origin, hence the normalising before the radius is applied.
    const float t = (1 + std::sqrt(5.0f)) * 0.5f;
    const std::array<glm::vec3, 12> v = {
        glm::vec3(-1, t, 0), glm::vec3(1, t, 0), glm::vec3(-1, -t, 0), glm::vec3(1, -t, 0),
        glm::vec3(0, -1, t), glm::vec3(0, 1, t), glm::vec3(0, -1, -t), glm::vec3(0, 1, -t),
        glm::vec3(t, 0, -1), glm::vec3(t, 0, 1), glm::vec3(-t, 0, -1), glm::vec3(-t, 0, 1),
    };
    static constexpr int kFaces[20][3] = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    };
    Mesh m;
    for (const auto& f : kFaces) {
        // The sum a + b + c points from the origin out through the middle of the face, so a
        // negative dot product with the face's cross product means the winding faces inwards and
        // two corners must swap.
        glm::vec3 a = glm::normalize(v[f[0]]) * radius, b = glm::normalize(v[f[1]]) * radius;
        glm::vec3 c = glm::normalize(v[f[2]]) * radius;
        // The table's winding is not ours; a convex shape around the origin can be fixed per face.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::swap(b, c);
        AddFlatTriangle(m, a, b, c, color);
    }
    return m;
}

}  // namespace platform::render
