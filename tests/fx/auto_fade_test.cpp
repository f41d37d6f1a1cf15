/*
 * Drives the full-screen fade frame by frame and reads its alpha back from the overlay commands it
 * draws. StartFade() takes a covering time, an uncovering time, a colour and two callbacks, one
 * for full cover and one for the end. The fade advances when the world steps, so the tests go
 * through FrameAlpha(), which steps first and draws second. The fade's single instance is reached
 * through static calls, and the fixture shuts the world down after each test.
 */
#include "fx/auto_fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/debug.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using game::AutoFade;

class AutoFadeTest : public ::testing::Test {
  protected:
    void TearDown() override { world.Shutdown(); }

    // Steps one frame and returns the alpha of the fade's full-screen fill (-1 when none).
    float FrameAlpha() {
        world.Step(1.0 / 60.0);
        // A fresh overlay per frame means that a fill found here was drawn in this frame. If there
        // were several fills, the last one would count.
        render::Overlay overlay;
        Graphics::DrawOverlays(overlay);
        float alpha = -1;
        for (const auto& c : overlay.commands())
            if (const auto* fill = std::get_if<render::Overlay::FillCommand>(&c))
                alpha = fill->top.a;
        return alpha;
    }

    World world;
};

TEST_F(AutoFadeTest, CoversThenUncoversCallingEachEndOnce) {
    int covered = 0, done = 0;
    AutoFade::StartFade(
        0.5f, 0.25f, Color{0, 0, 0, 1}, [&] { ++covered; }, [&] { ++done; });
    EXPECT_TRUE(AutoFade::Fading());
    ASSERT_NE(AutoFade::InstanceIfExists(), nullptr);
    EXPECT_EQ(AutoFade::InstanceIfExists()->sceneObject().name(), "AutoFade");

    std::vector<float> alphas;
    // The two times add up to 0.75 s, or 45 frames; the limit of 120 ends the loop if the fade
    // gets stuck.
    for (int i = 0; i < 120 && AutoFade::Fading(); ++i) {
        alphas.push_back(FrameAlpha());
        if (covered == 0) {
            EXPECT_LT(alphas.back(), 1) << "covered only once the alpha reaches 1";
        }
    }
    EXPECT_FALSE(AutoFade::Fading());
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(done, 1);
    // Up to fully covered, then back down: about 30 frames up and 15 down.
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_FLOAT_EQ(*peak, 1);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), peak));
    // Walking backwards from the last frame to the peak, the alpha must not drop, which means it
    // does not rise again once uncovering has begun.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), std::make_reverse_iterator(peak)));
    // 0.5 s at 60 frames a second is 30 frames. The uncovering part is 15 frames plus the peak
    // itself, hence 16. The tolerance of 2 allows for the frames on which the phases change.
    EXPECT_NEAR(peak - alphas.begin(), 31, 2);
    EXPECT_NEAR(alphas.end() - peak, 16, 2);
    EXPECT_EQ(FrameAlpha(), -1) << "nothing is drawn once the fade is over";
}

TEST_F(AutoFadeTest, RequestDuringAFadeIsIgnoredEntirely) {
    int first = 0, second = 0;
    AutoFade::StartFade(
        0.2f, 0.2f, Color{1, 1, 1, 1}, [&] { ++first; }, [&] { ++first; });
    FrameAlpha();
    AutoFade::StartFade(
        0.1f, 0.1f, Color{1, 0, 0, 1}, [&] { ++second; }, [&] { ++second; });
    for (int i = 0; i < 120; ++i) FrameAlpha();
    // Both callbacks share one counter, so 2 means that each end was reported once.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // Once over, the next request runs, on the same instance.
    AutoFade* instance = AutoFade::InstanceIfExists();
    AutoFade::StartFade(
        0.1f, 0.1f, Color{1, 0, 0, 1}, [&] { ++second; }, [&] { ++second; });
    for (int i = 0; i < 60; ++i) FrameAlpha();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(AutoFade::InstanceIfExists(), instance);
}

TEST_F(AutoFadeTest, SurvivesASceneLoadMidFade) {
    World::RegisterScene("AutoFadeTestScene", [](World& w) { w.CreateObject("Fresh"); });
    int done = 0;
    // The scene load is requested from the covered callback, while the fade still has to uncover.
    // The end callback firing afterwards shows that the fade outlived the change of scene.
    AutoFade::StartFade(
        0.2f, 0.2f, Color{0, 0, 0, 1}, [&] { world.LoadSceneAsync("AutoFadeTestScene"); },
        [&] { ++done; });
    for (int i = 0; i < 60; ++i) FrameAlpha();
    EXPECT_NE(world.Find("Fresh"), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(AutoFadeTest, WithoutAMaterialDrawsNothingAndSaysSo) {
    std::vector<std::string> lines;
    Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    int done = 0;
    AutoFade::StartFade(0.1f, 0.1f, Color{0, 0, 0, 1}, nullptr, [&] { ++done; });
    // The instance has to exist before its material can be taken away, so this comes after
    // StartFade().
    AutoFade::InstanceIfExists()->mat = nullptr;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(FrameAlpha(), -1);
    // The sink refers to the local list, so it must be removed before the test returns.
    Debug::SetSink({});
    EXPECT_EQ(done, 1) << "the fade still runs its course";
    // Thirty frames ran without a material but gave one message, so it is not repeated per frame.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Please Assign a material on the inspector"), std::string::npos);
}

}  // namespace
