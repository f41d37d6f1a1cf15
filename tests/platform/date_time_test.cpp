#include <gtest/gtest.h>

#include "platform/time/date_time.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;

TEST(DateTimeTest, CivilDatesRoundTripThroughTicks) {
    struct Case { int y, mo, d, h, mi, s; int64_t ticks; };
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
    EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(3ULL << 62), back));
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1, back));
}

TEST(DateTimeTest, InjectedClockDrivesNow) {
    DateTime::SetClock([] { return int64_t{86'400'000'000}; });  // 1970-01-02
    EXPECT_EQ(DateTime::UtcNow().ticks(), DateTime::kUnixEpochTicks + DateTime::kTicksPerDay);
    EXPECT_EQ(DateTime::UtcNow().kind(), DateTimeKind::Utc);
    DateTime::SetClock(nullptr);
    EXPECT_GT(DateTime::UtcNow().year(), 2020);
}

}  // namespace
