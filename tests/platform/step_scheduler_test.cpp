// Whole fixed steps from the real time between frames, and the frame that runs them.
#include "platform/time/step_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {

using platform::StepScheduler;

// Steps a display of `fps` frames a second (each frame off by up to `jitter`, a fraction, at
// random) makes in `seconds` of real time, and how many of its frames ran two steps or more
// and none.
struct Count {
    long steps = 0, frames = 0, doubles = 0, empties = 0;
};
Count PlayDisplay(double fps, double jitter, double seconds) {
    StepScheduler s;
    std::mt19937 noise(7);
    Count c;
    double t = 0;
    while (t < seconds - 1e-9) {
        double sec = (1 / fps) * (1 + jitter * (2.0 * (noise() / 4294967296.0) - 1));
        sec = std::min(sec, seconds - t);
        t += sec;
        const int n = s.Advance(sec);
        c.steps += n;
        ++c.frames;
        if (n >= 2) ++c.doubles;
        if (n == 0) ++c.empties;
    }
    return c;
}

TEST(StepScheduler, SixtyStepsARealSecondWhateverTheDisplayDraws) {
    for (double fps :
         {10.0, 15.0, 20.0, 30.0, 45.0, 59.94, 60.0, 75.0, 90.0, 120.0, 144.0, 240.0}) {
        for (double jitter : {0.0, 0.3}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, jitter " + std::to_string(jitter));
            const Count c = PlayDisplay(fps, jitter, 600);
            EXPECT_NEAR(c.steps, 36000, 1);
            if (fps > 60 && jitter == 0) {
                EXPECT_EQ(c.doubles, 0) << "a fast display never needs two steps in a frame";
            }
            if (fps < 60 && jitter == 0) {
                EXPECT_EQ(c.empties, 0) << "a slow display steps every frame";
            }
        }
    }
}

TEST(StepScheduler, ADisplayAtTheStepRateStepsOnceAFrameThroughSmallJitter) {
    // A 60 Hz display whose frames start up to 2 ms early or late on their schedule (a pacer's
    // or a compositor's wake-up): one step each, never none and then two.
    StepScheduler s;
    std::mt19937 noise(3);
    double last = 0;
    long steps = 0;
    for (int i = 1; i <= 36000; ++i) {
        const double now = i / 60.0 + 0.002 * (2.0 * (noise() / 4294967296.0) - 1);
        const int n = s.Advance(now - last);
        last = now;
        ASSERT_EQ(n, 1) << "frame " << i;
        steps += n;
    }
    EXPECT_EQ(steps, 36000);
}

TEST(StepScheduler, HeadlessFramesAreExactlyOneStepEach) {
    StepScheduler s;
    for (int i = 0; i < 1'000'000; ++i) ASSERT_EQ(s.Advance(1.0 / 60.0), 1) << "frame " << i;
    EXPECT_EQ(s.lagSec(), 0.0);
}

TEST(StepScheduler, AStallIsCutAtAThirdOfASecondAndNothingIsMadeUp) {
    StepScheduler s;
    EXPECT_EQ(s.Advance(5.0), 20);
    EXPECT_EQ(s.Advance(1.0 / 60.0), 1) << "back to one step a frame";
    EXPECT_EQ(s.Advance(3600.0), 20);
    // Time that runs backwards, or is not a number, counts as none.
    EXPECT_EQ(s.Advance(-1.0), 0);
    EXPECT_EQ(s.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(s.Advance(1.0 / 60.0), 1);
}

// A world with a component that notes, per step, its duration and the keys it saw.
struct StepLog : platform::Component {
    std::vector<float> deltas;
    std::vector<int> sawKey;
    void Update() override {
        deltas.push_back(platform::Time::deltaTime());
        sawKey.push_back(platform::Input::GetKeyDown(platform::Key::Space) ? 1 : 0);
    }
};

class RunFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Input::BeginFrame();
        log = world.CreateObject("log")->AddComponent<StepLog>();
        world.SetRenderCallback([this] { ++draws; });
        world.SetUndrawnStepCallback([this] { ++undrawn; });
    }
    void TearDown() override { platform::Input::BeginFrame(); }
    // A frame as the frame loop runs it: the backend's poll, then the steps.
    int Frame(double sec, bool key = false) {
        platform::Input::BeginPoll();
        if (key) platform::Input::AddKeyDown(platform::Key::Space);
        return world.RunFrame(sec);
    }
    platform::World world;
    StepLog* log = nullptr;
    int draws = 0, undrawn = 0;
};

TEST_F(RunFrameTest, ALateFrameRunsItsStepsOfOneSixtiethAndDrawsOnceAfterTheLast) {
    ASSERT_EQ(Frame(1.0 / 15, true), 4);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(undrawn, 3) << "the three steps before the last drop what they queued for drawing";
    EXPECT_EQ(log->deltas, std::vector<float>(4, 1.0f / 60));
    EXPECT_EQ(log->sawKey, (std::vector<int>{1, 0, 0, 0}))
        << "the frame's key reaches its first step only";
    EXPECT_EQ(platform::Time::frameCount(), 4);
}

TEST_F(RunFrameTest, AFrameWithNoStepDueDrawsNothingAndKeepsItsInputForTheNextStep) {
    ASSERT_EQ(Frame(1.0 / 60), 1);
    EXPECT_EQ(Frame(1.0 / 240, true), 0);
    EXPECT_EQ(Frame(1.0 / 240), 0);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Frame(1.0 / 240), 1);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(log->sawKey, (std::vector<int>{0, 1}));
    EXPECT_EQ(Frame(1.0 / 60), 1);
    EXPECT_EQ(log->sawKey.back(), 0) << "and only that step";
}

TEST_F(RunFrameTest, TheRealClockKeepsToTheWallThroughAStall) {
    ASSERT_EQ(Frame(5.0), 20);
    EXPECT_NEAR(platform::Time::time(), 20 / 60.0, 1e-5) << "game time is cut at the clamp";
    EXPECT_NEAR(platform::Time::realtimeSinceStartup(), 5.0, 1e-9) << "the real clock is not";
}

}  // namespace
