/*
 * Runs the shock wave pass over generated pictures and compares the pixels before and after. A
 * material carries the ring's radius, strength and centre; the pass edits the image in place, so
 * the tests keep a copy to compare with. The distance helper repeats the wave's geometry
 * independently, which lets the first test tell pixels near the ring from those that must stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/post_process_pass.h"
#include "platform/render/shock_wave_pass.h"

namespace {

using namespace platform::render;

constexpr int kWaveW = 200, kWaveH = 300;

// Busy content: any displacement changes pixels.
Image Pattern() {
    Image img(kWaveW, kWaveH);
    for (int y = 0; y < kWaveH; ++y) {
        for (int x = 0; x < kWaveW; ++x) {
            // The bytes wrap on purpose. As 7 is odd, x * 7 modulo 256 differs for all 200
            // columns, so a sideways shift by whole pixels always changes red.
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                     static_cast<uint8_t>((x ^ y) * 5), 255});
        }
    }
    return img;
}

std::shared_ptr<Material> Wave(float radius, float amplitude, float cx = 0.5f, float cy = 0.5f) {
    auto m = std::make_shared<Material>("Custom/ShockWave");
    m->SetFloat("_Radius", radius);
    m->SetFloat("_Amplitude", amplitude);
    m->SetFloat("_CenterX", cx);
    m->SetFloat("_CenterY", cy);
    // The cast comes before the division: the ratio is 1.5, where whole numbers would give 1.
    m->SetFloat("_ScreenRatio", static_cast<float>(kWaveH) / kWaveW);
    return m;
}

// Distance of a pixel centre from the wave centre, in viewport x units (y scaled by the ratio).
float Distance(int x, int y, float cx, float cy) {
    // Samples the pixel centre and turns y round, so v grows upward while rows grow downward.
    // Column 150, row 150 gives u 0.7525 and v 0.498, about 0.2525 from the middle of the picture.
    const float u = (x + 0.5f) / kWaveW, v = 1 - (y + 0.5f) / kWaveH;
    const float dx = u - cx, dy = (v - cy) * kWaveH / kWaveW;
    return std::sqrt(dx * dx + dy * dy);
}

TEST(RenderShockWaveTest, DisplacesPixelsOnlyNearTheRing) {
    struct Case {
        float radius, cx, cy;
    };
    // The third ring runs off the right and bottom edges, since 0.9 + 0.5 passes 1 and a low cy
    // lies near the bottom.
    const Case cases[] = {{0.3f, 0.5f, 0.5f}, {0.2f, 0.25f, 0.7f}, {0.5f, 0.9f, 0.1f}};
    for (const Case& c : cases) {
        const Image before = Pattern();
        Image after = before;
        ShockWavePass pass(Wave(c.radius, 1, c.cx, c.cy));
        pass.Apply(after);
        int changed = 0, ringPixels = 0;
        for (int y = 0; y < kWaveH; ++y) {
            for (int x = 0; x < kWaveW; ++x) {
                const float off = std::fabs(Distance(x, y, c.cx, c.cy) - c.radius);
                const bool moved = after.At(x, y) != before.At(x, y);
                // Outside the band even a change of one level fails, and the assertion stops at
                // the first such pixel instead of reporting thousands.
                if (off >= ShockWavePass::kRingHalfWidth) {
                    ASSERT_FALSE(moved) << "pixel " << x << "," << y << " far from the ring moved";
                } else {
                    ++ringPixels;
                    changed += moved ? 1 : 0;
                }
            }
        }
        // Most of the ring moves (its very edges shift by less than a pixel).
        EXPECT_GT(changed, ringPixels / 2) << c.radius;
    }
}

TEST(RenderShockWaveTest, PushesThePictureOutward) {
    // A horizontal ramp: reading from nearer the centre gives a smaller value right of it, a
    // larger one left of it.
    Image ramp(kWaveW, kWaveH);
    for (int y = 0; y < kWaveH; ++y) {
        for (int x = 0; x < kWaveW; ++x) ramp.Set(x, y, {static_cast<uint8_t>(x), 0, 0, 255});
    }
    Image after = ramp;
    ShockWavePass(Wave(0.25f, 1)).Apply(after);
    // Columns 150 and 50 in the middle row lie about 0.2525 and 0.2475 from the centre, so both
    // are almost on the ring of radius 0.25. The ramp holds the column number there: the right one
    // must drop below 145 and the left one rise above 55.
    const int row = kWaveH / 2, right = kWaveW / 2 + kWaveW / 4, left = kWaveW / 2 - kWaveW / 4;
    EXPECT_LT(after.At(right, row).r, ramp.At(right, row).r - 5);
    EXPECT_GT(after.At(left, row).r, ramp.At(left, row).r + 5);
    // A stronger wave shifts further.
    Image weak = ramp;
    ShockWavePass(Wave(0.25f, 0.3f)).Apply(weak);
    EXPECT_GT(weak.At(right, row).r, after.At(right, row).r);
}

TEST(RenderShockWaveTest, NoStrengthOrARingBeforeTheCentreChangesNothing) {
    const Image before = Pattern();
    // Distances are never negative, so a radius of -0.2 keeps the ring at least 0.2 away from
    // every pixel, even at full strength.
    for (auto [radius, amplitude] :
         {std::pair{0.3f, 0.0f}, std::pair{-0.2f, 1.0f}, std::pair{-0.3f, 0.5f}}) {
        Image after = before;
        ShockWavePass(Wave(radius, amplitude)).Apply(after);
        EXPECT_EQ(
            0, std::memcmp(after.data(), before.data(), static_cast<size_t>(kWaveW) * kWaveH * 4))
            << radius << " " << amplitude;
    }
}

TEST(RenderShockWaveTest, ReadsTheMaterialAtEveryApply) {
    auto mat = Wave(0.3f, 0);
    auto pass = PostProcessPass::ForMaterial(mat);
    ASSERT_NE(pass, nullptr);
    Image img = Pattern();
    pass->Apply(img);
    const Image untouched = Pattern();
    EXPECT_EQ(0,
              std::memcmp(img.data(), untouched.data(), static_cast<size_t>(kWaveW) * kWaveH * 4));
    // The pass was made while the strength was 0. Had it copied the values then, the second run
    // would leave the picture unchanged too.
    mat->SetFloat("_Amplitude", 1);  // the owner animates its material
    pass->Apply(img);
    EXPECT_NE(0,
              std::memcmp(img.data(), untouched.data(), static_cast<size_t>(kWaveW) * kWaveH * 4));
    // Surface materials make no pass.
    EXPECT_EQ(PostProcessPass::ForMaterial(std::make_shared<Material>("Lit/VertexColor")), nullptr);
}

}  // namespace
