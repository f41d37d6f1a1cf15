// Blended geometry without a texture, drawn through the renderer's white texture and through
// SDL's own path (a scratch surface per triangle), over a background with every level of grey.
// Geometry whose vertices are all opaque is drawn without blending and must not change a pixel;
// translucent geometry blends once and may differ by the two blenders' rounding only.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"

namespace {

using namespace platform::render;

constexpr int kGeometryW = 256, kGeometryH = 96;

struct Drawn {
    Image image;
    int translucent = 0;
};

Drawn Draw(bool throughTexture, Uint8 alpha) {
    SoftwareCanvas canvas(kGeometryW, kGeometryH);
    EXPECT_TRUE(canvas.IsValid());
    Renderer r({.sdl = canvas.renderer(), .plainThroughTexture = throughTexture});
    r.BeginFrame({0, 0, 0, 1});
    // A grey ramp under everything: each column one level.
    for (int x = 0; x < kGeometryW; ++x)
        r.overlay().FillRect({static_cast<float>(x), 0, 1, kGeometryH},
                             glm::vec4(glm::vec3(x / 255.0f), 1));
    // A fan of triangles with a colour per corner (not a rectangle, so SDL rasterises them), and
    // a pair that makes a rectangle (SDL fills those as one).
    const SDL_Vertex fan[6] = {
        {{10, 5}, {255, 0, 0, alpha}, {0, 0}},     {{240, 20}, {0, 255, 0, alpha}, {0, 0}},
        {{30, 90}, {0, 0, 255, alpha}, {0, 0}},    {{240, 20}, {0, 255, 0, alpha}, {0, 0}},
        {{250, 85}, {255, 255, 0, alpha}, {0, 0}}, {{30, 90}, {0, 0, 255, alpha}, {0, 0}}};
    r.overlay().DrawGeometry(fan);
    const SDL_Vertex quad[4] = {{{100, 30}, {40, 200, 90, alpha}, {0, 0}},
                                {{180, 30}, {40, 200, 90, alpha}, {0, 0}},
                                {{180, 70}, {40, 200, 90, alpha}, {0, 0}},
                                {{100, 70}, {40, 200, 90, alpha}, {0, 0}}};
    const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    r.overlay().DrawGeometry(quad, quadIndices);
    r.EndFrame();
    return {canvas.Capture(), r.stats().translucentPlainTriangles};
}

// The largest difference of a colour channel between the two, and how many pixels differ.
std::pair<int, int> Difference(const Image& a, const Image& b) {
    int worst = 0, pixels = 0;
    for (int y = 0; y < kGeometryH; ++y)
        for (int x = 0; x < kGeometryW; ++x) {
            const glm::ivec3 d =
                glm::abs(glm::ivec3(glm::u8vec3(a.At(x, y))) - glm::ivec3(glm::u8vec3(b.At(x, y))));
            const int w = std::max({d.x, d.y, d.z});
            worst = std::max(worst, w);
            pixels += w > 0;
        }
    return {worst, pixels};
}

TEST(RenderPlainGeometryTest, OpaqueVerticesDrawTheSamePixelsWithoutBlending) {
    const Drawn through = Draw(true, 255), sdl = Draw(false, 255);
    EXPECT_EQ(through.translucent, 0);
    const auto [worst, pixels] = Difference(through.image, sdl.image);
    EXPECT_EQ(pixels, 0) << "worst " << worst;
    // Something was drawn: the fan's red corner is over the black end of the ramp.
    EXPECT_GT(through.image.At(14, 8).r, 200);
}

TEST(RenderPlainGeometryTest, TranslucentVerticesBlendAlikeThroughTheWhiteTexture) {
    for (const Uint8 alpha : {Uint8{1}, Uint8{64}, Uint8{128}, Uint8{200}, Uint8{254}}) {
        const Drawn through = Draw(true, alpha), sdl = Draw(false, alpha);
        EXPECT_EQ(through.translucent, 4) << "alpha " << int(alpha);
        const auto [worst, pixels] = Difference(through.image, sdl.image);
        EXPECT_LE(worst, 2) << "alpha " << int(alpha) << ": " << pixels << " pixels differ";
        // And it did blend: at half alpha the middle of the quad (over the fan) is neither the
        // ramp's grey nor the quad's colour.
        const glm::ivec3 mid(glm::u8vec3(through.image.At(140, 50)));
        if (alpha == 128) {
            EXPECT_NE(mid, glm::ivec3(140));
            EXPECT_GT(glm::abs(mid.g - 200) + glm::abs(mid.r - 40), 20);
        }
    }
}

}  // namespace
