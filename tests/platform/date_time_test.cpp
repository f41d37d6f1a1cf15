/*
 * Checks date-time arithmetic in three ways: calendar parts to ticks and back, the packed 64-bit
 * form, and the current time read through a replaceable clock. Ticks are 100 ns long and start at
 * 0001-01-01, while the clock gives microseconds from 1970. The clock is shared static state, so a
 * test that replaces it passes nullptr at its end, or later tests would read the fake time.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

namespace {

using platform::DateTime;
using platform::DateTimeKind;

TEST(DateTimeTest, CivilDatesRoundTripThroughTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    };
    // The 2024 row by hand: 63,845,219,289 s are 738,949 whole days and 25,689 s, which is 7 h 8
    // min 9 s. The last row is a leap day in a century year, at the last second before the month
    // changes.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::kUnixEpochTicks},
        {2024, 3, 5, 7, 8, 9, 638452192890000000LL},
        {2000, 2, 29, 23, 59, 59, 630874655990000000LL},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc);
        EXPECT_EQ(t.ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
    }
    EXPECT_EQ(DateTime::FromParts(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc).ToString(),
              "2024/03/05 07:08:09");
}

TEST(DateTimeTest, PackedFormKeepsKindAndRejectsNonsense) {
    const DateTime local(638451940890000000LL, DateTimeKind::Local);
    DateTime back;
    ASSERT_TRUE(DateTime::FromBinary(local.ToBinary(), back));
    EXPECT_EQ(back, local);
    // Just the two top bits are set here, a pattern that must be refused. The next value is one
    // tick past the largest allowed.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(3ULL << 62), back));
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1, back));
}

TEST(DateTimeTest, InjectedClockDrivesNow) {
    DateTime::SetClock([] { return int64_t{86'400'000'000}; });  // 1970-01-02
    EXPECT_EQ(DateTime::UtcNow().ticks(), DateTime::kUnixEpochTicks + DateTime::kTicksPerDay);
    EXPECT_EQ(DateTime::UtcNow().kind(), DateTimeKind::Utc);
    DateTime::SetClock(nullptr);
    // With nullptr the time comes from the real clock again, so this needs a machine whose date is
    // past 2020.
    EXPECT_GT(DateTime::UtcNow().year(), 2020);
}

// Clocks far from today (a player's clock set to 9999, or to 1600) give their own year, never a
// wrapped one; a clock beyond what a date-time holds stays at its ends.
TEST(DateTimeTest, ClocksFarFromTodayKeepTheirYear) {
    struct Case {
        int64_t unixSec;
        int year;
    };
    const Case cases[] = {
        {253370764800, 9999},      // 9999-01-01
        {-11676096000, 1600},      // 1600-01-01
        {7258118400, 2200},        // 2200-01-01
        {9'000'000'000'00, 9999},  // past the year 9999: held at the end
        {-70'000'000'000, 1},      // before the year 1: held at the start
    };
    for (const Case& c : cases) {
        // Being static, the value can be read by the lambda without a capture. It is assigned anew
        // in each round, before the clock is read.
        static int64_t micros;
        // The largest row gives 9e17 microseconds, which fits in 64 bits. As ticks it would be
        // 9e18, and adding the 1970 offset of about 6.2e17 would overflow, so the limit has to
        // apply before that sum.
        micros = c.unixSec * 1'000'000;
        DateTime::SetClock([] { return micros; });
        EXPECT_EQ(DateTime::UtcNow().year(), c.year) << c.unixSec;
        EXPECT_EQ(DateTime::Now().year(), c.year) << c.unixSec;
    }
    DateTime::SetClock(nullptr);
}

}  // namespace
