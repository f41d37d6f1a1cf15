/*
 * Implements the percentage, whole-number, angle and direction helpers as functions without shared
 * state, so calls need no order. The integer percentages compute in floating point and share
 * TruncSaturate for the way back; LCM builds on GCD, and the other DirectionAngle overloads end in
 * the one that reports its degrees.
 */
#include "util/math_func.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "platform/app/debug.h"

namespace game {
namespace {

template <typename Int>
Int TruncSaturate(double value) {
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    // NaN fails every ordered comparison, so it needs its own test before the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= lo) return std::numeric_limits<Int>::min();
    // For int64_t, hi rounds up to 2^63, one past the largest value; >= stops that value from
    // reaching the cast, where it would not fit.
    if (value >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

}  // namespace

int32_t MathFunc::GetPercent(int32_t curr, int32_t target) {
    DASH_ASSERT(target != 0, "GetPercent of a zero target");
    return TruncSaturate<int32_t>(static_cast<float>(curr) / static_cast<float>(target) * 100.0f);
}

int32_t MathFunc::GetPercent(int64_t curr, int64_t target) {
    DASH_ASSERT(target != 0, "GetPercent of a zero target");
    return TruncSaturate<int32_t>(static_cast<double>(curr) / static_cast<double>(target) * 100.0);
}

int32_t MathFunc::GetValuePercent(int32_t target, int32_t percent) {
    return TruncSaturate<int32_t>(static_cast<float>(target) * static_cast<float>(percent) /
                                  100.0f);
}

int64_t MathFunc::GetValuePercent(int64_t target, int32_t percent) {
    return TruncSaturate<int64_t>(static_cast<double>(target) * percent / 100.0);
}

int32_t MathFunc::GetValuePercent(float target, int32_t percent) {
    return TruncSaturate<int32_t>(static_cast<float>(percent) * target / 100.0f);
}

float MathFunc::GetValuePercent(float target, float percent) {
    return target * percent / 100.0f;
}

double MathFunc::GetValuePercent(double target, double percent) {
    return target * percent / 100.0;
}

// A remainder takes the sign of the dividend, so the result can be negative: GCD(4, -6) goes
// through the remainders 4, -2 and 0 and returns -2.
int32_t MathFunc::GCD(int32_t a, int32_t b) {
    while (b != 0) {
        // INT32_MIN rem -1 is 0, but the division behind it would overflow.
        const int32_t rem = b == -1 ? 0 : a % b;
        a = b;
        b = rem;
    }
    return a;
}

int32_t MathFunc::LCM(int32_t a, int32_t b) {
    // GCD is 0 only when both arguments are, so this return also rules out a division by zero
    // below.
    if (b == 0) return 0;
    const int32_t product =
        static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    const int32_t gcd = GCD(a, b);
    // Dividing INT32_MIN by -1 would overflow; negating as unsigned wraps instead.
    if (gcd == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(product));
    return product / gcd;
}

float MathFunc::WrapAngle(float angle) {
    // fmod first: adding 360 step by step never ends for a large negative angle.
    float wrapped = std::fmod(angle, 360.0f) + 0.0f;  // + 0 turns -0 into 0
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;  // a tiny negative angle rounds up to 360
    return wrapped;
}

float MathFunc::MagnitudeX(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = from - to;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

glm::quat MathFunc::GetQuaternion(glm::vec3 target, glm::vec3 source) {
    // Normalising keeps the sign of x, so the raw difference decides (and a zero difference
    // gives the flip, as a normalised zero vector would).
    if ((target - source).x > 0) return glm::quat(1, 0, 0, 0);
    return glm::quat(0, 0, 1, 0);
}

glm::vec3 MathFunc::Bezier3(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float mu) {
    const float inv = 1.0f - mu;
    return p1 * (inv * inv) + p2 * (2.0f * inv * mu) + p3 * (mu * mu);
}

int64_t MathFunc::RandomFromBytes(int64_t min, int64_t max, std::span<const uint8_t, 8> bytes) {
    DASH_ASSERT(max > min, "Random needs max greater than min");
    uint64_t bits = 0;
    // Starting at byte 7 leaves byte 0 in the lowest bits. Bytes 5, 0, ... 0 with min 10 and max
    // 13 give 10 + 5 % 3 = 12; max itself is never returned.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[static_cast<std::size_t>(i)];
    const auto v = static_cast<int64_t>(bits);
    // |v rem r| equals |v| rem r; unsigned, so that neither |INT64_MIN| nor a range wider than
    // INT64_MAX overflows.
    const uint64_t magnitude = v < 0 ? 0 - bits : bits;
    const uint64_t range = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + magnitude % range);
}

glm::quat MathFunc::DirectionAngle(glm::vec2 direction) {
    float degree = 0;
    return DirectionAngle(direction, degree);
}

glm::quat MathFunc::DirectionAngle(glm::vec2 direction, float& outDegree) {
    // atan2 counts from +x but the rotation starts from up, hence the 90: (1, 0) gives -90 and
    // (-1, 0) gives 90. The result lies between -270 and 90 and is not wrapped.
    outDegree = glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f;
    return glm::angleAxis(glm::radians(outDegree), glm::vec3(0, 0, 1));
}

glm::quat MathFunc::DirectionAngle(glm::vec2 from, glm::vec2 to) {
    return DirectionAngle(to - from);
}

// Counts from +x, unlike DirectionAngle: add 90 to its outDegree to get the direction back, at
// unit length.
glm::vec2 MathFunc::AngleToDirection(float angle) {
    const float a = glm::radians(angle);
    return glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace game
