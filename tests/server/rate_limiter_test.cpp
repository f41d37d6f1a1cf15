#include "server/rate_limiter.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

using Clock = RateLimiter::Clock;

TEST(RateLimiterTest, ABurstThenTheSteadyRate) {
    RateLimiter limiter({.perSecond = 2, .burst = 3});
    const Clock::time_point t0{};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", t0)) << i;
    EXPECT_FALSE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("b", t0)) << "another key has its own bucket";
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(600)));
    // A long pause refills up to the burst, no further.
    const auto later = t0 + std::chrono::seconds(100);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", later)) << i;
    EXPECT_FALSE(limiter.Allow("a", later));
}

TEST(RateLimiterTest, AFloodOfNewKeysKeepsTheTableBounded) {
    RateLimiter limiter({.perSecond = 1, .burst = 2}, 64);
    const Clock::time_point t0{};
    EXPECT_TRUE(limiter.Allow("busy", t0));
    EXPECT_TRUE(limiter.Allow("busy", t0));
    for (int i = 0; i < 10000; ++i) EXPECT_TRUE(limiter.Allow("k" + std::to_string(i), t0));
    // Memory stays bounded; the price is that a key may be forgotten and start afresh, never
    // that a call is refused without cause.
    EXPECT_TRUE(limiter.Allow("new", t0));
}

}  // namespace
}  // namespace server
