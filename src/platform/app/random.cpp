/*
 * Keeps four 64-bit words of state that NextU64 advances, and derives floats, doubles and integer
 * ranges from its draws. Seeding replaces all four words and so restarts the sequence. The state
 * is shared and unlocked, so repeatable results need the same draws in the same order.
 */
#include "platform/app/random.h"

namespace platform {
namespace {

uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct Seeder {
    Seeder() { Random::Seed(0x5EED); }
} g_seeder;

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances `seed` through its reference, so the four words all differ; an all-zero
    // state, which would yield zeros forever, can't arise.
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since the difference of two int32 values can overflow. For Range(-2, 4) the
    // span is 6, and a draw with remainder 5 gives 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do x = NextU64();
    while (x >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(x % span));
}

double Random::NextDouble() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

}  // namespace platform
