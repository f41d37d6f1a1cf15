/*
 * Checks a weighted pick that sorts entries by weight and takes the one whose share of the total
 * contains the roll. TakeOne can be given a function that receives the total and returns the roll,
 * which lets the first tests fix the outcome; the last one relies on the shared generator instead.
 */
#include "util/weighted_randomizer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace {

using game::WeightedRandomizer;

TEST(WeightedRandomizerTest, RollsWalkTheWeightsFromLightestToHeaviest) {
    // Listed heaviest first, so the walk order comes from sorting, not from the table.
    const std::map<std::string, int32_t> weights{{"A", 1}, {"B", 3}, {"C", 0}};
    const std::map<std::string, int32_t> reversed{{"A", 5}, {"B", 2}};
    // Sorted, the first table is C 0, A 1, B 3: C covers no roll, A covers 0, and B covers 1 to 3.
    // The second gives B 0 to 1 and A 2 to 6.
    const struct {
        const std::map<std::string, int32_t>* table;
        int64_t roll;
        const char* item;
    } cases[] = {
        {&weights, 0, "A"},  {&weights, 1, "B"},  {&weights, 2, "B"},  {&weights, 3, "B"},
        {&reversed, 0, "B"}, {&reversed, 1, "B"}, {&reversed, 2, "A"}, {&reversed, 6, "A"},
    };
    for (const auto& c : cases) {
        // No total is -1, so a roll function that was not called shows up.
        int64_t seenTotal = -1;
        const std::string got = WeightedRandomizer::From(*c.table).TakeOne([&](int64_t total) {
            seenTotal = total;
            return c.roll;
        });
        EXPECT_EQ(got, c.item) << "roll " << c.roll;
        EXPECT_EQ(seenTotal, c.table == &weights ? 4 : 7);
    }
}

TEST(WeightedRandomizerTest, AllZeroWeightsGiveTheLastSortedEntryWithoutRolling) {
    const std::map<int, int32_t> weights{{7, 0}};
    bool rolled = false;
    EXPECT_EQ(WeightedRandomizer::From(weights).TakeOne([&](int64_t) {
        rolled = true;
        return int64_t{0};
    }),
              7);
    EXPECT_FALSE(rolled);
}

TEST(WeightedRandomizerTest, TotalsBeyondThirtyTwoBits) {
    // The sum, 4,000,000,000, exceeds the 32-bit signed maximum of 2,147,483,647.
    const std::map<char, int32_t> weights{{'a', 2'000'000'000}, {'b', 2'000'000'000}};
    EXPECT_EQ(WeightedRandomizer::From(weights).TakeOne([](int64_t total) { return total - 1; }),
              'b');
}

TEST(WeightedRandomizerTest, SharedGeneratorPicksOnlyWeightedItems) {
    std::unordered_map<std::string, int32_t> weights{{"never", 0}, {"x", 1}, {"y", 1}};
    // The table must outlive the picker, which keeps reading it.
    const auto picker = WeightedRandomizer::From(weights);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(picker.TakeOne());
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));
    // The picker reads the caller's table, so a later change shows.
    weights["x"] = 0;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(picker.TakeOne(), "y");
}

}  // namespace
