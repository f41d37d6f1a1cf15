// The prize of a place: the winner's prize less a share per place, rounded as the list shows it.
#include "sim/race_prize.h"

#include <gtest/gtest.h>

#include "platform/text/number_formatter.h"

namespace {

using game::RacePrize;

TEST(RacePrizeTest, EachPlaceGetsTheAmountItsRowReads) {
    struct Case {
        double first, dec;
        int place;
        double prize;
        const char* shown;
    };
    const Case cases[] = {
        {100, 0.2, 0, 100, "100"},
        {100, 0.2, 2, 60, "60"},
        {100, 0.2, 3, 40, "40"},          // 100 x 0.3999... unrounded: "39.9"
        {100, 0.2, 4, 20, "20"},          // 100 x 0.1999...: "19.9"
        {20, 0.2, 3, 8, "8"},             // 7.999...: "7.99"
        {123.456, 0.2, 1, 98.8, "98.8"},  // 98.7648: halves and above round up
        {123.456, 0, 0, 123, "123"},
        {1'234'567, 0.1, 0, 1'230'000, "1.23M"},
        {50, 0.2, 5, 0, "0"},  // nothing left: the list reads "???"
        {50, 0.5, 3, 0, "0"},  // a decrease that outruns the places pays nothing
        {0, 0.2, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " place " + std::to_string(c.place));
        const double prize = RacePrize::Of(c.first, c.dec, c.place);
        EXPECT_EQ(prize, c.prize);
        EXPECT_EQ(platform::NumberFormatter::Format(prize), c.shown);
    }
}

}  // namespace
