// The game scene's fade overlay: what the player sees of it (the overlay's fill), the order of
// its two callbacks, and requests made while it runs.
#include "ui/auto_fade_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/scene/world.h"

namespace {

using platform::Color;

class AutoFadeUiTest : public ::testing::Test {
  protected:
    void SetUp() override { fade = world.CreateObject("Fade")->AddComponent<game::AutoFadeUi>(); }
    void TearDown() override { world.Shutdown(); }

    // Steps one frame and returns the alpha of the overlay's full-screen fill (0 when none).
    float FrameAlpha() {
        world.Step(1.0 / 60.0);
        platform::render::Overlay overlay;
        platform::Graphics::DrawOverlays(overlay);
        float alpha = 0;
        for (const auto& c : overlay.commands())
            if (const auto* fill = std::get_if<platform::render::Overlay::FillCommand>(&c))
                alpha = fill->top.a;
        return alpha;
    }
    // Frames until the fade is over (at most 5 s); the highest alpha seen and when each callback
    // ran.
    struct Run {
        float peak = 0;
        int coveredAt = -1, doneAt = -1, frames = 0;
    };
    Run RunOut(const int& covered, const int& done) {
        Run r;
        for (r.frames = 1; r.frames <= 300; ++r.frames) {
            r.peak = std::max(r.peak, FrameAlpha());
            if (covered && r.coveredAt < 0) r.coveredAt = r.frames;
            if (done && r.doneAt < 0) r.doneAt = r.frames;
            if (!fade->Fading()) break;
        }
        return r;
    }

    platform::World world;
    game::AutoFadeUi* fade = nullptr;
};

TEST_F(AutoFadeUiTest, ARequestWhileFadingIsDroppedWithItsCallbacks) {
    int covered = 0, done = 0, second = 0;
    fade->StartFade(
        true, 0.2f, 0.2f, Color{0, 0, 0, 1}, [&] { ++covered; }, [&] { ++done; });
    FrameAlpha();
    ASSERT_TRUE(fade->Fading());
    fade->StartFade(
        true, 0.05f, 0.05f, Color{1, 1, 1, 1}, [&] { ++second; }, [&] { ++second; });
    const Run r = RunOut(covered, done);
    EXPECT_FALSE(fade->Fading());
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second, 0) << "the dropped request's callbacks never run";
    EXPECT_GE(r.frames, 20) << "the first fade's own length (0.4 s), not the second's";
    for (int i = 0; i < 30; ++i) FrameAlpha();
    EXPECT_EQ(second, 0);

    // Once idle, a request runs again.
    fade->StartFade(
        true, 0.05f, 0.05f, Color{1, 1, 1, 1}, [&] { ++second; }, [&] { ++second; });
    RunOut(covered, done);
    EXPECT_EQ(second, 2);
}

TEST_F(AutoFadeUiTest, WithoutAlphaTheOverlayPeaksAtOneHundredthOnTheSameSchedule) {
    std::vector<Run> runs;
    for (const bool fadingAlpha : {true, false}) {
        SCOPED_TRACE(fadingAlpha);
        int covered = 0, done = 0;
        fade->StartFade(
            fadingAlpha, 0.25f, 0.25f, Color{0, 0, 0, 1}, [&] { ++covered; }, [&] { ++done; });
        runs.push_back(RunOut(covered, done));
        // Covering and uncovering meet in one frame, so an alpha fade shows one step under full.
        if (fadingAlpha) {
            EXPECT_GT(runs.back().peak, 0.9f);
        } else {
            EXPECT_FLOAT_EQ(runs.back().peak, 0.01f);
        }
        EXPECT_EQ(covered, 1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(FrameAlpha(), 0) << "nothing is left drawn";
    }
    EXPECT_EQ(runs[0].coveredAt, runs[1].coveredAt);
    EXPECT_EQ(runs[0].doneAt, runs[1].doneAt);
    EXPECT_GT(runs[1].doneAt, runs[1].coveredAt);
}

}  // namespace
