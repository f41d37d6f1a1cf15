#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/render/geometry_pipeline.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/texture.h"

namespace {

using namespace platform::render;

CameraFrame FrameOf(std::span<const RenderItem> items) {
    CameraFrame f;
    f.camera.targetSize = {200, 200};
    f.camera.fieldOfViewDeg = 60;
    f.camera.position = {0, 0, -5};
    f.items = items;
    return f;
}

Mesh Triangle(bool facingCamera) {
    Mesh m;
    m.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};  // clockwise seen from -z
    m.indices = facingCamera ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1};
    return m;
}

class LogCapture {
  public:
    LogCapture() {
        platform::Debug::SetSink(
            [this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::Debug::SetSink({}); }
    std::vector<std::string> lines;
};

TEST(RenderPipelineTest, DropsBackFacesUnlessDoubleSided) {
    const Mesh box = MeshBuilder::Box({1, 1, 1});
    const RenderItem items[] = {{&box}};
    GeometryPipeline pipeline;
    // Straight on, only the front face of the box is seen.
    EXPECT_EQ(pipeline.Build(FrameOf(items), {}).size(), 2u);
    EXPECT_EQ(pipeline.stats().trianglesCulled, 10);

    const Mesh toward = Triangle(true), away = Triangle(false);
    Material twoSided("Unlit/VertexColor");
    twoSided.doubleSided = true;
    struct Case {
        const Mesh* mesh;
        const Material* material;
        size_t drawn;
    };
    const Case cases[] = {{&toward, nullptr, 1}, {&away, nullptr, 0}, {&away, &twoSided, 1}};
    for (const Case& c : cases) {
        const RenderItem one[] = {{c.mesh, glm::mat4(1), c.material}};
        EXPECT_EQ(pipeline.Build(FrameOf(one), {}).size(), c.drawn);
    }
    // From behind, the camera sees the other side.
    const RenderItem behind[] = {{&away}};
    CameraFrame f = FrameOf(behind);
    f.camera.position = {0, 0, 5};
    f.camera.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(pipeline.Build(f, {}).size(), 1u);
    // Orthographic cameras cull by the view direction.
    f = FrameOf(behind);
    f.camera.orthographic = true;
    EXPECT_EQ(pipeline.Build(f, {}).size(), 0u);
}

TEST(RenderPipelineTest, SortsBackToFrontWithQueuesFirst) {
    Mesh quad = MeshBuilder::Quad(2, 2);
    Material red("Unlit/VertexColor"), blue("Unlit/VertexColor"), early("Unlit/VertexColor");
    red.SetColor("_Color", {1, 0, 0, 1});
    blue.SetColor("_Color", {0, 0, 1, 1});
    early.SetColor("_Color", {0, 1, 0, 1});
    early.renderQueue = 1000;
    // Submitted nearest first; drawn farthest first, but the early queue goes before everything.
    const RenderItem items[] = {
        {&quad, MeshBuilder::Trs({0, 0, 1}), &red},
        {&quad, MeshBuilder::Trs({0, 0, 6}), &blue},
        {&quad, MeshBuilder::Trs({0, 0, 0}), &early},
    };
    GeometryPipeline pipeline;
    const auto tris = pipeline.Build(FrameOf(items), {});
    ASSERT_EQ(tris.size(), 6u);
    auto colorOf = [](const ScreenTriangle& t) { return t.v[0].color; };
    EXPECT_EQ(colorOf(tris[0]).g, 255);
    EXPECT_EQ(colorOf(tris[1]).g, 255);
    EXPECT_EQ(colorOf(tris[2]).b, 255);
    EXPECT_EQ(colorOf(tris[3]).b, 255);
    EXPECT_EQ(colorOf(tris[4]).r, 255);
    EXPECT_EQ(colorOf(tris[5]).r, 255);
    for (size_t i = 1; i < tris.size(); ++i) {
        if (tris[i].queue == tris[i - 1].queue) {
            EXPECT_LE(tris[i].depth, tris[i - 1].depth);
        }
    }

    // Equal depths keep the order of submission, so a later decal lands on top.
    const RenderItem same[] = {{&quad, glm::mat4(1), &blue}, {&quad, glm::mat4(1), &red}};
    const auto tied = pipeline.Build(FrameOf(same), {});
    ASSERT_EQ(tied.size(), 4u);
    EXPECT_EQ(tied[0].v[0].color.b, 255);
    EXPECT_EQ(tied[3].v[0].color.r, 255);
}

TEST(RenderPipelineTest, ClipsAtTheNearPlaneAndDropsWhatIsBehind) {
    // A long ground strip running from behind the camera to far ahead.
    const Mesh ground = MeshBuilder::Plane(4, 40);
    const RenderItem items[] = {{&ground, MeshBuilder::Trs({0, -1, 10})}};
    GeometryPipeline pipeline;
    const auto tris = pipeline.Build(FrameOf(items), {});
    ASSERT_GE(tris.size(), 2u);
    for (const ScreenTriangle& t : tris) {
        for (const SDL_Vertex& v : t.v) {
            // Inside the guard band around the 200-pixel view, below the horizon.
            EXPECT_GE(v.position.x, -150);
            EXPECT_LE(v.position.x, 350);
            EXPECT_GE(v.position.y, 100 - 1e-3f);
            EXPECT_LE(v.position.y, 350);
        }
    }
    const Mesh quad = MeshBuilder::Quad(1, 1);
    Material twoSided("Unlit/VertexColor");
    twoSided.doubleSided = true;
    const RenderItem behind[] = {{&quad, MeshBuilder::Trs({0, 0, -8}), &twoSided}};
    EXPECT_EQ(pipeline.Build(FrameOf(behind), {}).size(), 0u);
    EXPECT_EQ(pipeline.stats().trianglesClipped, 2);
    // A transform gone bad never reaches SDL.
    glm::mat4 broken(1);
    broken[3][0] = std::numeric_limits<float>::quiet_NaN();
    const RenderItem nan[] = {{&quad, broken, &twoSided}};
    EXPECT_EQ(pipeline.Build(FrameOf(nan), {}).size(), 0u);
}

TEST(RenderPipelineTest, SkipsItemsOffTheCameraLayersAndBrokenMeshes) {
    const Mesh quad = MeshBuilder::Quad(1, 1);
    Mesh broken = quad;
    broken.indices.back() = 42;
    const Material sky("Sky/Gradient");
    const RenderItem items[] = {
        {&quad, glm::mat4(1), nullptr, 3},   {&quad, glm::mat4(1), nullptr, 0},
        {&broken, glm::mat4(1), nullptr, 0}, {&broken, glm::mat4(1), nullptr, 0},
        {&quad, glm::mat4(1), &sky, 0},      {nullptr},
    };
    CameraFrame f = FrameOf(items);
    f.camera.cullingMask = ~(1u << 3);
    LogCapture log;
    GeometryPipeline pipeline;
    EXPECT_EQ(pipeline.Build(f, {}).size(), 2u);
    EXPECT_EQ(pipeline.stats().itemsDrawn, 1);
    EXPECT_EQ(pipeline.stats().itemsSkipped, 5);
    ASSERT_EQ(log.lines.size(), 1u);  // the broken mesh is reported once, not every time
    EXPECT_NE(log.lines[0].find("render: mesh"), std::string::npos);
    pipeline.Build(f, {});
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(RenderPipelineTest, MaterialsShadeTheirWay) {
    const Mesh quad = MeshBuilder::Quad(1, 1, {0.5f, 0.5f, 0.5f, 1});
    SceneLighting lighting;
    lighting.ambientColor = glm::vec3(0.2f);
    lighting.lightColor = glm::vec3(0.8f);
    GeometryPipeline pipeline;
    auto first = [&](const Material* m, const glm::mat4& world = glm::mat4(1)) {
        const RenderItem one[] = {{&quad, world, m}};
        const auto tris = pipeline.Build(FrameOf(one), lighting);
        return tris.empty() ? SDL_Color{0, 0, 0, 0} : tris[0].v[0].color;
    };

    // Lit: full light when facing the sun, ambient only when facing away.
    Material lit("Lit/VertexColor");
    lighting.lightDirection = {0, 0, 1};  // shining onto the quad's front
    EXPECT_EQ(first(&lit).r, 128);
    lighting.lightDirection = {0, 0, -1};
    EXPECT_EQ(first(&lit).r, 26);
    lit.SetColor("_RimColor", {1, 0, 0, 1});
    lit.SetFloat("_RimPower", 1);
    EXPECT_GT(first(&lit).r, 100);  // the flash shows even on a face turned to the camera
    lit.SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(first(&lit).a, 128);

    Material unlit("Unlit/VertexColor");
    unlit.SetColor("_Color", {1, 0, 0, 1});
    const SDL_Color u = first(&unlit);
    EXPECT_EQ(u.r, 128);
    EXPECT_EQ(u.g, 0);

    // Ghost: colour moves from _Color to _Color2 while it fades out; gone at 1.
    Material ghost("Custom/Ghost");
    ghost.SetColor("_Color", {0, 0, 1, 1});
    ghost.SetColor("_Color2", {1, 0, 0, 1});
    lighting.lightDirection = {0, 0, 1};
    SDL_Color g = first(&ghost);
    EXPECT_EQ(g.b, 255);
    EXPECT_EQ(g.a, 153);
    ghost.SetFloat("_Fade", 0.5f);
    g = first(&ghost);
    EXPECT_NEAR(g.r, 128, 1);
    EXPECT_NEAR(g.a, 77, 1);
    ghost.SetFloat("_Fade", 1);
    EXPECT_EQ(first(&ghost).a, 0);
    EXPECT_EQ(pipeline.stats().trianglesOut, 0);

    // Fog pulls distant faces to its colour.
    lighting.fog = true;
    lighting.fogColor = {0, 1, 0};
    lighting.fogStart = 10;
    lighting.fogEnd = 20;
    EXPECT_EQ(first(&unlit).g, 0);
    const SDL_Color far = first(&unlit, MeshBuilder::Trs({0, 0, 30}));
    EXPECT_EQ(far.g, 255);
    EXPECT_EQ(far.r, 0);
}

TEST(RenderPipelineTest, UnknownShadersAreReportedAndDrawnUnlit) {
    const Mesh quad = MeshBuilder::Quad(1, 1, {0.25f, 0.5f, 1, 1});
    const Material odd("Legacy/Bumped Specular");
    const RenderItem items[] = {{&quad, glm::mat4(1), &odd}};
    LogCapture log;
    GeometryPipeline pipeline;
    const auto tris = pipeline.Build(FrameOf(items), {});
    ASSERT_EQ(tris.size(), 2u);
    EXPECT_EQ(tris[0].v[0].color.b, 255);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Legacy/Bumped Specular"), std::string::npos);
}

// A textured material's "_MainTex_ST" scales and then offsets the coordinates; where they leave
// 0..1 the triangle is cut at the texture's edges so that each piece reads its own copy.
TEST(RenderPipelineTest, TextureScaleAndOffsetRepeatTheTexture) {
    Mesh tri = Triangle(true);
    tri.uvs = {{0, 0}, {0, 1}, {1, 1}};
    auto texture = std::make_shared<Texture>(platform::render::Image(4, 4));
    auto area = [](const SDL_Vertex v[3]) {
        return 0.5f *
               std::abs((v[1].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) -
                        (v[2].position.x - v[0].position.x) * (v[1].position.y - v[0].position.y));
    };
    // The coordinates the unscrolled triangle has at a screen point (barycentric on its corners).
    const RenderItem plain[] = {{&tri}};
    GeometryPipeline reference;
    const ScreenTriangle whole = reference.Build(FrameOf(plain), {})[0];
    auto uvAt = [&](SDL_FPoint p) {
        const SDL_FPoint a = whole.v[0].position, b = whole.v[1].position, c = whole.v[2].position;
        const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        const float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
        const float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
        const float wc = 1 - wa - wb;
        const glm::vec2 uv[3] = {{0, 0}, {0, 1}, {1, 1}};  // the mesh's, by corner
        int k[3] = {0, 1, 2};
        // Match the output corners to the mesh corners by their unshifted coordinates.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (std::abs(whole.v[i].tex_coord.x - uv[j].x) < 1e-4f &&
                    std::abs(1 - whole.v[i].tex_coord.y - uv[j].y) < 1e-4f)
                    k[i] = j;
        return uv[k[0]] * wa + uv[k[1]] * wb + uv[k[2]] * wc;
    };
    struct Case {
        const char* shader;
        glm::vec4 st;
        size_t minPieces;
    };
    const Case cases[] = {
        {"Unlit/Texture", {1, 1, 0, 0}, 1},
        {"Unlit/Texture", {1, 1, 0.25f, 0}, 2},      // scrolled a quarter: two copies side by side
        {"Unlit/Texture", {2, 1, 0, 0}, 2},          // twice across
        {"Lit/VertexColor", {1, 1, 0.5f, 0.5f}, 3},  // the clouds' shader, scrolled both ways
        {"UI/Default", {1, 1, -3.75f, 0}, 2},        // far offsets wrap the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shader << " st " << c.st.x << "," << c.st.y << ","
                                        << c.st.z << "," << c.st.w);
        Material m(c.shader);
        m.SetTexture("_MainTex", texture);
        m.SetColor("_MainTex_ST", c.st);
        const RenderItem items[] = {{&tri, glm::mat4(1), &m}};
        GeometryPipeline pipeline;
        const auto out = pipeline.Build(FrameOf(items), {});
        ASSERT_GE(out.size(), c.minPieces);
        float covered = 0;
        for (const ScreenTriangle& t : out) {
            EXPECT_EQ(t.texture, texture.get());
            covered += area(t.v);
            for (const SDL_Vertex& v : t.v) {
                EXPECT_GE(v.tex_coord.x, 0.0f);
                EXPECT_LE(v.tex_coord.x, 1.0f);
                EXPECT_GE(v.tex_coord.y, 0.0f);
                EXPECT_LE(v.tex_coord.y, 1.0f);
            }
            // Each piece reads the scaled and offset coordinate, in its own copy of the texture:
            // equal up to whole copies, and the same copy over the whole piece.
            const glm::vec2 centre(
                (t.v[0].tex_coord.x + t.v[1].tex_coord.x + t.v[2].tex_coord.x) / 3,
                1 - (t.v[0].tex_coord.y + t.v[1].tex_coord.y + t.v[2].tex_coord.y) / 3);
            const SDL_FPoint mid{(t.v[0].position.x + t.v[1].position.x + t.v[2].position.x) / 3,
                                 (t.v[0].position.y + t.v[1].position.y + t.v[2].position.y) / 3};
            const glm::vec2 want = uvAt(mid) * glm::vec2(c.st) + glm::vec2(c.st.z, c.st.w);
            const glm::vec2 copies = want - centre;
            EXPECT_NEAR(copies.x, std::round(copies.x), 1e-3f);
            EXPECT_NEAR(copies.y, std::round(copies.y), 1e-3f);
        }
        EXPECT_NEAR(covered, area(whole.v), area(whole.v) * 1e-3f)
            << "the pieces cover the triangle once";
    }
}

}  // namespace
