/*
 * Drives the TimeMgr flags, frame delta, tick helpers and UTC readings from controlled input. The
 * flags, the frame time and the injected clock are static state that outlives a single test, so
 * the fixture resets them before and after each one. Frame tests push a length in through
 * BeginFrame and date tests freeze an instant with SetNow; both then read the result back through
 * TimeMgr.
 */
#include "core/time_mgr.h"

#include <gtest/gtest.h>

#include "platform/time/date_time.h"
#include "platform/time/time.h"

namespace {

using game::TimeMgr;
using platform::DateTime;
using platform::DateTimeKind;

class TimeMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TimeMgr::Reset();
        platform::Time::Reset();
    }
    void TearDown() override {
        TimeMgr::Reset();
        platform::Time::Reset();
        // Removes the clock that SetNow installed, so a later test does not keep reading the
        // frozen instant.
        DateTime::SetClock(nullptr);
    }

    // The injected clock reads this instant.
    static inline int64_t clockMicros_ = 0;
    static void SetNow(int year, int month, int day, int hour, int minute, int second) {
        const DateTime at =
            DateTime::FromParts(year, month, day, hour, minute, second, DateTimeKind::Utc);
        // A tick is 100 ns, so dividing by 10 gives microseconds: one second is 10,000,000 ticks
        // and becomes 1,000,000.
        clockMicros_ = (at.ticks() - DateTime::kUnixEpochTicks) / 10;
        // The lambda captures nothing and reads the static member when called, so no fixture
        // object has to outlive it.
        DateTime::SetClock([] { return clockMicros_; });
    }
};

TEST_F(TimeMgrTest, DeltaTimeIsZeroWhilePausedWhateverTheFrameLength) {
    platform::Time::SetTimeScale(0.5f);
    const double frameLengths[] = {1.0 / 60, 0.25, 2.0, 0.0};
    TimeMgr::PauseGame();
    for (double len : frameLengths) {
        platform::Time::BeginFrame(len);
        EXPECT_EQ(TimeMgr::DeltaTime(), 0.0f) << "frame of " << len << " s";
    }
    EXPECT_TRUE(TimeMgr::IsPaused());

    // Playing does not unpause; only UnpauseGame does, and then the scaled engine delta shows.
    TimeMgr::PlayGame();
    platform::Time::BeginFrame(0.1);
    EXPECT_EQ(TimeMgr::DeltaTime(), 0.0f);
    TimeMgr::UnpauseGame();
    // The 0.1 s frame times the 0.5 scale. No new frame has begun since the pause ended, so
    // unpausing uncovers the delta of the current frame.
    EXPECT_FLOAT_EQ(TimeMgr::DeltaTime(), 0.05f);
    EXPECT_EQ(TimeMgr::DeltaTime(), platform::Time::deltaTime());
}

TEST_F(TimeMgrTest, FlagsSwitchIndependentlyAndResetClearsThem) {
    EXPECT_FALSE(TimeMgr::IsPlaying());
    EXPECT_FALSE(TimeMgr::IsPaused());
    TimeMgr::PlayGame();
    TimeMgr::PauseGame();
    TimeMgr::UnplayGame();
    EXPECT_FALSE(TimeMgr::IsPlaying());
    EXPECT_TRUE(TimeMgr::IsPaused());
    TimeMgr::PlayGame();
    TimeMgr::Reset();
    EXPECT_FALSE(TimeMgr::IsPlaying());
    EXPECT_FALSE(TimeMgr::IsPaused());
}

TEST_F(TimeMgrTest, TickHelpers) {
    EXPECT_EQ(TimeMgr::SecTicks(), 10000000);
    // 365 days of 86,400 s, with no leap day: 31,536,000 s times 10,000,000.
    EXPECT_EQ(TimeMgr::YearTicks(), 315360000000000);
    EXPECT_EQ(TimeMgr::TimeToTick(1, 30), 54000000000);
    EXPECT_EQ(TimeMgr::TimeToTick(0, 0), 0);
    // Far beyond 32-bit arithmetic.
    EXPECT_EQ(TimeMgr::TimeToTick(1000, 0), 1000LL * 3600 * 10000000);
}

TEST_F(TimeMgrTest, NowToTickKeepsTheMinuteOfTheDay) {
    SetNow(2024, 3, 5, 13, 45, 59);
    // The 59 seconds are dropped, so 13:45:59 and 13:45:00 give the same value.
    EXPECT_EQ(TimeMgr::NowToTick(), TimeMgr::TimeToTick(13, 45));
    SetNow(2024, 3, 6, 0, 0, 30);
    EXPECT_EQ(TimeMgr::NowToTick(), 0);
}

TEST_F(TimeMgrTest, UtcNowAndItsText) {
    SetNow(2024, 3, 5, 7, 8, 9);
    const DateTime now = TimeMgr::GetUtcNow();
    EXPECT_EQ(now.kind(), DateTimeKind::Utc);
    EXPECT_EQ(now, DateTime::FromParts(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc));
    EXPECT_EQ(TimeMgr::GetUtcNowStr(), "2024/03/05 07:08:09Z");
}

}  // namespace
