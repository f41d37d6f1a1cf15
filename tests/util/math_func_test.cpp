/*
 * Checks the numeric helpers for percentages, divisors, angles, curves, rotations and random
 * ranges. Each test feeds fixed arguments and compares with values worked out by hand, exactly for
 * integers and with a tolerance where float rounding enters. Many cases sit at the edge of a type,
 * where rounding, sign or overflow decides the result.
 */
#include "util/math_func.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <random>

namespace {

using game::MathFunc;

TEST(MathFuncTest, Percentages) {
    EXPECT_EQ(MathFunc::GetPercent(1, 3), 33);
    EXPECT_EQ(MathFunc::GetPercent(-1, 3), -33);  // toward zero
    EXPECT_EQ(MathFunc::GetPercent(int64_t{2}, int64_t{3}), 66);
    EXPECT_EQ(MathFunc::GetPercent(int64_t{1} << 40, int64_t{1} << 39), 200);
    // Past the 32-bit range the result saturates instead of wrapping or trapping.
    EXPECT_EQ(MathFunc::GetPercent(std::numeric_limits<int32_t>::max(), 1),
              std::numeric_limits<int32_t>::max());

    // 250 * 15 / 100 is 37.5 and drops to 37. For the float values below, the percent's type
    // decides: 99 with an integer 10 gives 9, with a float 10 it gives 9.9.
    EXPECT_EQ(MathFunc::GetValuePercent(int32_t{250}, int32_t{15}), 37);
    EXPECT_EQ(MathFunc::GetValuePercent(int64_t{1} << 40, int32_t{50}), int64_t{1} << 39);
    EXPECT_EQ(MathFunc::GetValuePercent(99.0f, int32_t{10}), 9);
    EXPECT_FLOAT_EQ(MathFunc::GetValuePercent(99.0f, 10.0f), 9.9f);
    EXPECT_DOUBLE_EQ(MathFunc::GetValuePercent(200.0, 15.0), 30.0);
    EXPECT_DOUBLE_EQ(MathFunc::GetValuePercent(1e300, 1e3), 1e301);
}

// The sign comes from truncated remainders: 4 % -6 = 4, -6 % 4 = -2, 4 % -2 = 0, so the divisor is
// -2. For the smallest int32 with -1, a plain C++ remainder or division would overflow, so that
// pair has a row of its own.
TEST(MathFuncTest, GcdAndLcm) {
    const struct {
        int32_t a, b, gcd, lcm;
    } cases[] = {
        {12, 0, 12, 0},
        {0, 12, 12, 0},
        {4, 6, 2, 12},
        {5, 0, 5, 0},
        {7, 13, 1, 91},
        {-4, 6, 2, -12},
        {4, -6, -2, 12},
        {std::numeric_limits<int32_t>::min(), -1, -1, std::numeric_limits<int32_t>::min()},
        // The product wraps in 32 bits before the division, as 32-bit arithmetic does.
        {65536, 65537, 1, 65536},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathFunc::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(MathFunc::LCM(c.a, c.b), c.lcm) << c.a << ", " << c.b;
    }
}

TEST(MathFuncTest, WrapAngle) {
    const struct {
        float in, out;
    } cases[] = {
        {-30, 330},       {720, 0},  {360, 0},    {0, 0},
        {359.5f, 359.5f}, {-360, 0}, {-750, 330}, {-1e-6f, 0},  // rounds up to 360, which is 0
    };
    for (const auto& c : cases) {
        const float wrapped = MathFunc::WrapAngle(c.in);
        EXPECT_FLOAT_EQ(wrapped, c.out) << c.in;
        // Rejects negative zero, which the comparison above takes as equal to 0.
        EXPECT_FALSE(std::signbit(wrapped)) << c.in;
    }
    // A huge negative angle ends (stepping by 360 would never change it).
    const float wrapped = MathFunc::WrapAngle(-1e30f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
}

TEST(MathFuncTest, VectorsAndRotations) {
    // Height is left out: x and z differ by 3 and 4, which gives 5; with y it would be 13.
    EXPECT_FLOAT_EQ(MathFunc::MagnitudeX({0, 5, 0}, {3, -7, 4}), 5.0f);

    const glm::vec3 p1(1, 2, 3), p2(4, 8, 0), p3(-2, 0, 6);
    EXPECT_EQ(MathFunc::Bezier3(p1, p2, p3, 0), p1);
    EXPECT_EQ(MathFunc::Bezier3(p1, p2, p3, 1), p3);
    // At the middle the points weigh 0.25, 0.5 and 0.25, so x is 0.25 + 2 - 0.5 = 1.75.
    const glm::vec3 mid = MathFunc::Bezier3(p1, p2, p3, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.25f * 1 + 0.5f * 4 + 0.25f * -2);
    EXPECT_FLOAT_EQ(mid.y, 0.25f * 2 + 0.5f * 8);

    // Right of the source: no turn; left of it (or on it): a half turn about y.
    const glm::quat facing = MathFunc::GetQuaternion({5, 0, 0}, {1, 9, 9});
    // glm's quaternion takes w first, so this is the identity. The second argument is the source,
    // and its y and z of 9 play no part.
    EXPECT_EQ(facing, glm::quat(1, 0, 0, 0));
    const glm::quat flipped = MathFunc::GetQuaternion({-5, 0, 0}, {1, 0, 0});
    const glm::vec3 forward = flipped * glm::vec3(1, 0, 0);
    EXPECT_NEAR(forward.x, -1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    EXPECT_EQ(MathFunc::GetQuaternion({1, 0, 0}, {1, 0, 0}), flipped);
}

TEST(MathFuncTest, DirectionAngles) {
    // A value that no case yields, so the checks fail if the angle is not written.
    float degree = 123;
    const glm::quat up = MathFunc::DirectionAngle(glm::vec2(0, 1), degree);
    EXPECT_NEAR(degree, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(up), 0.0f, 1e-6f);

    const glm::quat right = MathFunc::DirectionAngle(glm::vec2(1, 0), degree);
    // The angle is counted from up, counterclockwise positive, so right is -90. AngleToDirection
    // below counts from +x instead, where 90 is up.
    EXPECT_FLOAT_EQ(degree, -90.0f);
    const glm::vec3 turnedUp = right * glm::vec3(0, 1, 0);  // up turns onto the direction
    EXPECT_NEAR(turnedUp.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turnedUp.y, 0.0f, 1e-6f);
    EXPECT_NEAR(right.z, -std::sqrt(0.5f), 1e-6f);  // -90 degrees about z

    const glm::quat between = MathFunc::DirectionAngle(glm::vec2(2, 2), glm::vec2(1, 2));
    const glm::vec3 left = between * glm::vec3(0, 1, 0);
    EXPECT_NEAR(left.x, -1.0f, 1e-6f);

    const glm::vec2 dir = MathFunc::AngleToDirection(90);
    EXPECT_NEAR(dir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(dir.y, 1.0f, 1e-6f);
}

// The bytes form a signed value v, and the result is min + |v rem (max - min)|: 0x0C + 0x01 * 256
// = 268 gives 8. In the last row the span is too wide for a signed 64-bit number, yet the result
// must still be min + 3.
TEST(MathFuncTest, RandomReadsEightLittleEndianBytes) {
    const struct {
        int64_t min, max;
        uint8_t bytes[8];
        int64_t result;
    } cases[] = {
        {0, 10, {7, 0, 0, 0, 0, 0, 0, 0}, 7},
        {0, 10, {0x0C, 0x01, 0, 0, 0, 0, 0, 0}, 268 % 10},
        {100, 110, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 101},  // v = -1
        {-5, 5, {0, 0, 0, 0, 0, 0, 0, 0x80}, -5 + 8},  // v = INT64_MIN: |v rem 10| = 8
        {std::numeric_limits<int64_t>::min(),
         std::numeric_limits<int64_t>::max(),
         {3, 0, 0, 0, 0, 0, 0, 0},
         std::numeric_limits<int64_t>::min() + 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathFunc::RandomFromBytes(c.min, c.max, c.bytes), c.result);
    }
    std::mt19937 gen(7);
    for (int i = 0; i < 100; ++i) {
        const int64_t r = MathFunc::Random(-3, 4, gen);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
    }
}

}  // namespace
