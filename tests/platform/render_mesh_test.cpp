/*
 * Checks the mesh builders and the operations on a mesh by geometry rather than by stored vertex
 * lists. Facing is read from the cross product of a triangle's edges, taken in index order, so
 * winding and stored normals are tested against each other. The builders also supply the parts for
 * the tests of Append, IsValid and RecalculateNormals, so a fault in a builder can show up in
 * those too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"

namespace {

using platform::render::Mesh;
using platform::render::MeshBuilder;

// Every triangle of a closed shape around the origin faces away from it, with a matching normal.
void ExpectFacingOut(const Mesh& m, const std::string& name) {
    // An ASSERT here leaves only this helper, not the calling test. It must come first, since the
    // loop indexes positions without further checks; the mesh must also have normals, which
    // IsValid lets a mesh omit.
    ASSERT_TRUE(m.IsValid()) << name;
    ASSERT_GT(m.TriangleCount(), 0u) << name;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const glm::vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                        c = m.positions[m.indices[3 * t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The length of the cross product is twice the area, so this catches triangles with
        // coinciding corners, such as collapsed ones at a pole or tip, whose direction would mean
        // nothing.
        ASSERT_GT(glm::length(n), 1e-6f) << name << " triangle " << t << " has no area";
        // The sum a + b + c is three times the centroid, so its sign against the normal tells
        // outward from inward. This holds only for shapes around the origin.
        EXPECT_GT(glm::dot(n, a + b + c), 0) << name << " triangle " << t << " faces inward";
        for (int k = 0; k < 3; ++k) {
            // Only the same side is required, not equality, because smooth shapes have vertex
            // normals that lean away from the face.
            EXPECT_GT(glm::dot(m.normals[m.indices[3 * t + k]], n), 0)
                << name << " normal of " << t;
        }
    }
}

TEST(RenderMeshTest, ClosedShapesFaceOutward) {
    const glm::vec4 c(1);
    const std::pair<std::string, Mesh> shapes[] = {
        {"box", MeshBuilder::Box({1, 2, 3}, c)},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 7, c)},
        {"smooth cylinder", MeshBuilder::Cylinder(0.5f, 2, 12, c, true)},
        {"cone", MeshBuilder::Cone(1, 2, 5, c)},
        {"sphere", MeshBuilder::Sphere(1, 8, 6, c)},
        {"flat sphere", MeshBuilder::Sphere(1, 5, 3, c, false)},
        {"icosahedron", MeshBuilder::Icosahedron(1, c)},
    };
    for (const auto& [name, mesh] : shapes) ExpectFacingOut(mesh, name);
    // Positions in the list matter here: entry 0 is the box, with six faces of two triangles, and
    // entry 6 the icosahedron.
    EXPECT_EQ(shapes[0].second.TriangleCount(), 12u);
    EXPECT_EQ(shapes[6].second.TriangleCount(), 20u);
}

TEST(RenderMeshTest, OpenShapesFaceTheirSide) {
    auto faceNormal = [](const Mesh& m, size_t t) {
        const glm::vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                        c = m.positions[m.indices[3 * t + 2]];
        return glm::normalize(glm::cross(b - a, c - a));
    };
    const Mesh plane = MeshBuilder::Plane(4, 6, glm::vec4(1), 3, 2);
    // Three by two cells with two triangles each.
    EXPECT_EQ(plane.TriangleCount(), 12u);
    for (size_t t = 0; t < plane.TriangleCount(); ++t)
        EXPECT_NEAR(faceNormal(plane, t).y, 1, 1e-5f);
    const Mesh quad = MeshBuilder::Quad(2, 1);
    for (size_t t = 0; t < quad.TriangleCount(); ++t) EXPECT_NEAR(faceNormal(quad, t).z, -1, 1e-5f);
    // Texture (0, 0) is the bottom-left corner.
    for (size_t i = 0; i < quad.VertexCount(); ++i) {
        // The quad is centred on the origin, so the sign of a coordinate tells which edge a corner
        // lies on.
        EXPECT_EQ(quad.uvs[i].x, quad.positions[i].x > 0 ? 1 : 0);
        EXPECT_EQ(quad.uvs[i].y, quad.positions[i].y > 0 ? 1 : 0);
    }
}

TEST(RenderMeshTest, AppendMovesThePartAndKeepsFrontsOut) {
    Mesh model = MeshBuilder::Box({1, 1, 1}, {1, 0, 0, 1});
    const size_t before = model.VertexCount();
    const Mesh part = MeshBuilder::Box({1, 1, 1}, {0, 0, 1, 1});
    model.Append(part, MeshBuilder::Trs({0, 3, 0}));
    ASSERT_TRUE(model.IsValid());
    EXPECT_EQ(model.TriangleCount(), 24u);
    for (size_t i = before; i < model.VertexCount(); ++i) {
        // Appended vertices follow the existing ones in their own order, so vertex i of the model
        // is vertex i - before of the part.
        EXPECT_NEAR(model.positions[i].y, part.positions[i - before].y + 3, 1e-5f);
        EXPECT_EQ(model.colors[i], glm::vec4(0, 0, 1, 1));
    }
    // A mirroring scale would turn the part inside out; Append keeps it facing out.
    Mesh mirrored;
    // The box is symmetric, so mirroring in x gives the same solid and only the winding and
    // normals can reveal a mistake.
    mirrored.Append(MeshBuilder::Box({1, 2, 3}),
                    MeshBuilder::Trs({0, 0, 0}, glm::quat(1, 0, 0, 0), {-1, 1, 1}));
    ExpectFacingOut(mirrored, "mirrored box");
    // Rotated normals follow the part.
    Mesh turned;
    turned.Append(
        MeshBuilder::Quad(1, 1),
        MeshBuilder::Trs({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));
    // The quad faces -z; a quarter turn about x takes (0, 0, -1) to (0, 1, 0).
    EXPECT_NEAR(turned.normals[0].y, 1, 1e-5f);
}

TEST(RenderMeshTest, AppendKeepsOptionalArraysConsistent) {
    Mesh bare;
    bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.indices = {0, 1, 2};
    Mesh model = bare;
    model.Append(MeshBuilder::Quad(1, 1, {0, 1, 0, 1}));
    ASSERT_TRUE(model.IsValid());
    EXPECT_EQ(model.colors[0], glm::vec4(1));  // filled in for the side that had none
    // The bare triangle holds vertices 0 to 2, so 3 is the first of the quad's.
    EXPECT_EQ(model.colors[3], glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(model.normals.empty());  // made-up normals would light the bare part wrongly
    EXPECT_EQ(model.uvs.size(), model.VertexCount());
}

TEST(RenderMeshTest, AppendToAnEmptyMeshKeepsThePartsColoursAndCoordinates) {
    Mesh model;
    model.Append(MeshBuilder::Quad(1, 1, {1, 0, 0, 1}));
    model.Append(MeshBuilder::Quad(1, 1, {0, 0, 1, 1}), MeshBuilder::Trs({2, 0, 0}));
    ASSERT_TRUE(model.IsValid());
    ASSERT_EQ(model.colors.size(), 8u);
    EXPECT_EQ(model.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(model.colors[4], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(model.uvs, [] {
        auto uvs = MeshBuilder::Quad(1, 1).uvs;
        uvs.insert(uvs.end(), uvs.begin(), uvs.end());
        return uvs;
    }());
}

TEST(RenderMeshTest, IsValidCatchesBrokenArrays) {
    const std::pair<std::string, std::function<void(Mesh&)>> breaks[] = {
        {"index out of range", [](Mesh& m) { m.indices[1] = 99; }},
        {"partial triangle", [](Mesh& m) { m.indices.push_back(0); }},
        {"colour count", [](Mesh& m) { m.colors.pop_back(); }},
        {"normal count",
         [](Mesh& m) {
             m.normals.push_back({0, 1, 0});
         }},
        {"uv count", [](Mesh& m) { m.uvs.pop_back(); }},
    };
    for (const auto& [name, breakIt] : breaks) {
        // Each case starts from a fresh, valid box, so a failure can come only from the one change
        // made to it. The added index 0 is in range, for example, and only makes the count 37, no
        // multiple of three.
        Mesh m = MeshBuilder::Box({1, 1, 1});
        ASSERT_TRUE(m.IsValid());
        breakIt(m);
        EXPECT_FALSE(m.IsValid()) << name;
    }
}

TEST(RenderMeshTest, RecalculatedNormalsPointOutOfASmoothSphere) {
    Mesh m = MeshBuilder::Sphere(2, 10, 8);
    // Clears the builder's own normals so that they cannot satisfy the checks below.
    m.normals.clear();
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), m.VertexCount());
    for (uint32_t i : m.indices) {
        // For unit vectors, 0.9 allows about 26 degrees between the normal and the radius, room
        // for the facets of a coarse sphere. Going through the indices checks only vertices that a
        // triangle uses.
        EXPECT_GT(glm::dot(m.normals[i], glm::normalize(m.positions[i])), 0.9f) << i;
    }
}

}  // namespace
