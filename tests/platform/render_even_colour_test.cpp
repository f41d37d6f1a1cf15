// Faces whose corners differ by less than can be seen leave the pipeline in one colour (the
// software rasteriser's fast path); real gradients are kept.

#include <gtest/gtest.h>

#include "platform/render/geometry_pipeline.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace {

using namespace platform::render;

bool SameColour(const ScreenTriangle& t) {
    auto eq = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return eq(t.v[0].color, t.v[1].color) && eq(t.v[1].color, t.v[2].color);
}

TEST(RenderEvenColourTest, NearlyEqualCornersBecomeOneColourAndGradientsStay) {
    const Material unlit("Unlit/VertexColor");
    struct Case {
        glm::vec4 far;  // colour of the third corner; the others are mid grey
        bool even;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, true},
        {{0.51f, 0.5f, 0.49f, 1}, true},  // under 3/255 apart
        {{0.9f, 0.5f, 0.5f, 1}, false},   // a gradient anyone sees
        {{0.5f, 0.5f, 0.5f, 0.6f}, false},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
        m.colors = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, c.far};
        m.indices = {0, 1, 2};
        const RenderItem items[] = {{&m, glm::mat4(1), &unlit}};
        CameraFrame f;
        f.camera.targetSize = {100, 100};
        f.camera.position = {0, 0, -5};
        f.items = items;
        GeometryPipeline pipeline;
        const auto tris = pipeline.Build(f, {});
        ASSERT_EQ(tris.size(), 1u);
        EXPECT_EQ(SameColour(tris[0]), c.even) << c.far.r << " " << c.far.a;
    }
}

TEST(RenderEvenColourTest, FogAcrossASmallFaceDoesNotSplitItsColour) {
    // A small face, sloping away from the camera inside the fog: its corners' fog differs a
    // little, the face is drawn in one colour.
    Mesh m;
    m.positions = {{-0.5f, 0, 50}, {-0.5f, 0, 51}, {0.5f, 0, 51}};
    m.indices = {0, 1, 2};
    Material lit("Lit/VertexColor");
    lit.doubleSided = true;
    const RenderItem items[] = {{&m, glm::mat4(1), &lit}};
    CameraFrame f;
    f.camera.targetSize = {100, 100};
    f.camera.position = {0, 3, 0};
    f.items = items;
    SceneLighting fog;
    fog.fog = true;
    fog.fogStart = 20;
    fog.fogEnd = 220;
    GeometryPipeline pipeline;
    const auto tris = pipeline.Build(f, fog);
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_TRUE(SameColour(tris[0]));
}

}  // namespace
