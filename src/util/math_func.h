#pragma once
// Percentages, whole-number helpers and angle arithmetic.
//
// Axes and angles: y is up, z forward, x right; angles are in degrees. A rotation about an axis
// by a positive angle turns the next axis towards the one after (about z: +x towards +y; about
// y: +z towards +x). Rotations are glm::quat (w, x, y, z).
//
// The integer forms of the percentages compute in float or double as noted and truncate toward
// zero; a result beyond the integer's range saturates instead of wrapping.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <span>

namespace game {

class MathFunc {
  public:
    // curr / target * 100; target must not be 0.
    static int32_t GetPercent(int32_t curr, int32_t target);  // in float
    static int32_t GetPercent(int64_t curr, int64_t target);  // in double

    // target * percent / 100.
    static int32_t GetValuePercent(int32_t target, int32_t percent);  // in float
    static int64_t GetValuePercent(int64_t target, int32_t percent);  // in double
    static int32_t GetValuePercent(float target, int32_t percent);    // in float
    static float GetValuePercent(float target, float percent);
    static double GetValuePercent(double target, double percent);

    // Euclid on the signed values; GCD(a, 0) = a.
    static int32_t GCD(int32_t a, int32_t b);
    // a * b / GCD(a, b) in wrapping 32-bit arithmetic; 0 when b is 0.
    static int32_t LCM(int32_t a, int32_t b);

    // Into [0, 360).
    static float WrapAngle(float angle);
    // Distance in the horizontal x-z plane.
    static float MagnitudeX(glm::vec3 from, glm::vec3 to);
    // Facing for a figure that looks along x: identity when target lies to the right (+x) of
    // source, else a half turn about y.
    static glm::quat GetQuaternion(glm::vec3 target, glm::vec3 source);
    // Quadratic Bezier point; mu 0 is p1, mu 1 is p3.
    static glm::vec3 Bezier3(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float mu);

    // min + |v rem (max - min)| for the little-endian signed 64-bit value v of eight random bytes
    // drawn from `rand` (any uniform random bit generator). max must be greater than min.
    template <class Gen>
    static int64_t Random(int64_t min, int64_t max, Gen& rand) {
        std::uniform_int_distribution<int> byte(0, 255);
        uint8_t bytes[8];
        for (auto& b : bytes) b = static_cast<uint8_t>(byte(rand));
        return RandomFromBytes(min, max, bytes);
    }
    static int64_t RandomFromBytes(int64_t min, int64_t max, std::span<const uint8_t, 8> bytes);

    // Rotation about z that turns the up direction (0, 1) onto `direction`:
    // atan2(y, x) in degrees minus 90.
    static glm::quat DirectionAngle(glm::vec2 direction);
    static glm::quat DirectionAngle(glm::vec2 direction, float& outDegree);
    static glm::quat DirectionAngle(glm::vec2 from, glm::vec2 to);
    // (cos a, sin a) of an angle in degrees.
    static glm::vec2 AngleToDirection(float angle);
};

}  // namespace game
