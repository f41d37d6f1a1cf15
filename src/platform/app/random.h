#pragma once
// The one seedable random source of the game. Same seed, same sequence, on every machine: the
// generator (xoshiro256**) and the conversions to floats and ranges are our own, not the
// standard library's implementation-defined distributions.

#include <cstdint>

namespace platform {

class Random {
  public:
    static void Seed(uint64_t seed);
    static uint64_t NextU64();
    // Uniform in [0, 1] (both ends possible).
    static float value();
    // Uniform float in [min, max], both ends possible.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // Uniform double in [0, 1).
    static double NextDouble();
};

}  // namespace platform
