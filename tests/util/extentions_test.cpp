/*
 * Checks that the shuffle can produce every order and neither loses nor repeats an element, down
 * to empty and one-item lists.
 */
#include "util/extentions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using game::Extentions;

TEST(ExtentionsTest, ShuffleReachesEveryOrderAndKeepsTheElements) {
    std::mt19937 gen(1234);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        Extentions::Shuffle(list, gen);
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);  // each of 3! orders, the unshuffled one included
    for (const auto& [order, count] : orders) {
        // 600 shuffles over 6 orders average 100 each, so 50 catches a strong bias; the fixed seed
        // keeps the counts repeatable.
        EXPECT_GT(count, 50) << "order starting " << order[0];
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    }

    std::vector<int> empty, one{9};
    Extentions::Shuffle(empty);
    Extentions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace
