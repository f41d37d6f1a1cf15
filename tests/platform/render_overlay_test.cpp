// Overlay sprites on the software renderer: the cheaper ways they reach SDL (cut to the target,
// filled when one-coloured, copied unblended when opaque, pre-scaled when they stay) draw the
// pixels the plain scaled copy draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/render/texture.h"

namespace {

using namespace platform::render;

constexpr int kOverlayW = 160, kOverlayH = 240;
constexpr glm::u8vec4 kOverlayRed{255, 0, 0, 255}, kOverlayGreen{0, 255, 0, 255},
    kOverlayBlue{0, 0, 255, 255}, kOverlayWhite{255, 255, 255, 255};
constexpr glm::u8vec4 kOverlayGrey{100, 100, 100, 255};  // the background

// Red, green / blue, white: one colour per quarter.
Texture OverlayQuarters() {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.Set(x, y,
                    y < 4 ? (x < 4 ? kOverlayRed : kOverlayGreen)
                          : (x < 4 ? kOverlayBlue : kOverlayWhite));
    return Texture(img);
}

Texture OverlayPlain(glm::u8vec4 colour) {
    Image img(8, 8);
    img.Fill(colour);
    return Texture(img);
}

class RenderOverlayTest : public ::testing::Test {
  protected:
    SoftwareCanvas canvas{kOverlayW, kOverlayH};
    Renderer renderer{{.sdl = canvas.renderer()}};

    template <class Record>
    Image Frame(Record record) {
        renderer.BeginFrame(glm::vec4(glm::vec3(kOverlayGrey) / 255.0f, 1));
        record(renderer.overlay());
        renderer.EndFrame();
        return canvas.Capture();
    }
};

void ExpectNear(glm::u8vec4 got, glm::u8vec4 want, const std::string& where, int tolerance = 2) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], tolerance) << where << " channel " << c;
}

// A popup's dimmer is many times the size of the screen.
TEST_F(RenderOverlayTest, AnOversizedPlainSpriteDimsTheWholeTargetAndNoMore) {
    const Texture white = OverlayPlain(kOverlayWhite);
    const Image img = Frame([&](Overlay& o) {
        o.PushClip({0, 0, kOverlayW, kOverlayH / 2});
        o.DrawSprite(white, nullptr, {-1500, -1500, 3000, 3000}, {0, 0, 0, 0.5f});
        o.PopClip();
    });
    for (const glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(kOverlayW - 1, 0),
                               glm::ivec2(kOverlayW / 2, kOverlayH / 2 - 1)})
        ExpectNear(img.At(p.x, p.y), {50, 50, 50, 255},
                   "inside the clip at " + std::to_string(p.x));
    ExpectNear(img.At(kOverlayW / 2, kOverlayH - 1), kOverlayGrey, "below the clip", 0);
}

// Each case: the sprite's rectangle and turn, and the colour expected at points of the target.
struct OversizedCase {
    const char* name;
    SDL_FRect rect;
    double angleDeg;
    std::vector<std::pair<glm::ivec2, glm::u8vec4>> expect;
};

TEST_F(RenderOverlayTest, AnOversizedPictureShowsTheRightPartOfItself) {
    const Texture quarters = OverlayQuarters();
    const std::vector<OversizedCase> cases = {
        // Twice the target each way, centred: the quarters meet in the middle of the screen.
        {"centred",
         {-kOverlayW / 2.0f, -kOverlayH / 2.0f, 2.0f * kOverlayW, 2.0f * kOverlayH},
         0,
         {{{20, 20}, kOverlayRed},
          {{140, 20}, kOverlayGreen},
          {{20, 220}, kOverlayBlue},
          {{140, 220}, kOverlayWhite}}},
        // Hanging off the left and top only: its quarters meet at (50, 50), it ends at 150.
        {"off the top left",
         {-50, -50, 200, 200},
         0,
         {{{10, 10}, kOverlayRed},
          {{100, 10}, kOverlayGreen},
          {{10, 100}, kOverlayBlue},
          {{60, 60}, kOverlayWhite},
          {{20, 160}, kOverlayGrey},
          {{155, 20}, kOverlayGrey}}},
        // A square twice the target's height about its centre, a quarter turn clockwise: the
        // top-left quarter (red) comes to the top right.
        {"turned",
         {kOverlayW / 2.0f - kOverlayH, kOverlayH / 2.0f - kOverlayH, 2.0f * kOverlayH,
          2.0f * kOverlayH},
         90,
         {{{150, 10}, kOverlayRed},
          {{10, 10}, kOverlayBlue},
          {{150, 230}, kOverlayGreen},
          {{10, 230}, kOverlayWhite}}},
    };
    for (const OversizedCase& c : cases) {
        const Image img = Frame(
            [&](Overlay& o) { o.DrawSprite(quarters, nullptr, c.rect, glm::vec4(1), c.angleDeg); });
        for (const auto& [at, colour] : c.expect)
            ExpectNear(
                img.At(at.x, at.y), colour,
                std::string(c.name) + " at " + std::to_string(at.x) + "," + std::to_string(at.y),
                0);
    }
}

// A sprite that stays at one size is scaled once and then copied; the frames look the same.
TEST_F(RenderOverlayTest, ASpriteKeptAtOneSizeDrawsAlikeEveryFrame) {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.Set(x, y,
                    {static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y), 200,
                     static_cast<uint8_t>(100 + 20 * x)});
    const Texture soft(img);
    const Texture opaque = OverlayQuarters();
    auto record = [&](Overlay& o) {
        o.DrawSprite(soft, nullptr, {10, 10, 70, 90}, {1, 0.8f, 0.6f, 0.9f});
        o.DrawSprite(opaque, nullptr, {90, 120, 60, 100});
        const SDL_Rect part{2, 2, 4, 4};
        o.DrawSprite(soft, &part, {20, 140, 50, 50});
    };
    const Image first = Frame(record);
    const Image again = Frame(record);
    const Image third = Frame(record);
    int worst = 0;
    for (int y = 0; y < kOverlayH; ++y)
        for (int x = 0; x < kOverlayW; ++x)
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(first.At(x, y)[c] - again.At(x, y)[c]));
                worst = std::max(worst, std::abs(first.At(x, y)[c] - third.At(x, y)[c]));
            }
    EXPECT_LE(worst, 2);  // blending rounds a hair differently on a copy than on a scaled copy
    ExpectNear(first.At(100, 130), kOverlayRed, "opaque quarter", 0);
    ExpectNear(first.At(140, 210), kOverlayWhite, "opaque quarter", 0);
}

TEST_F(RenderOverlayTest, PlainAndOpaquePartsOfATextureAreKnown) {
    Image img(8, 8);
    img.Fill({10, 20, 30, 255});
    img.Set(7, 7, {10, 20, 30, 128});
    const Texture t(img);
    EXPECT_FALSE(t.Look().uniform.has_value());
    EXPECT_FALSE(t.Look().opaque);
    const Texture::RegionLook top = t.Look(0, 0, 8, 4);
    ASSERT_TRUE(top.uniform.has_value());
    EXPECT_EQ(*top.uniform, glm::u8vec4(10, 20, 30, 255));
    EXPECT_TRUE(top.opaque);
    // New pixels are looked at again.
    Texture changing(img);
    EXPECT_FALSE(changing.Look().opaque);
    img.Set(7, 7, {10, 20, 30, 255});
    changing.SetImage(img);
    EXPECT_TRUE(changing.Look().opaque);
    EXPECT_TRUE(changing.Look().uniform.has_value());
}

}  // namespace
