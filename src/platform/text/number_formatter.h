#pragma once
// Alphabetic notation of large numbers, as every amount, level and cost is shown to the player.
//
// A value is written as a coefficient of at most three significant digits followed by the name
// of its magnitude (a count of thousands): "", "K", "M", "B", "T", then "a" .. "z", "aa", "ab" ...
// The coefficient is truncated, never rounded, and keeps trailing zeros of its fraction
// (1500 -> "1.50K", 1050 -> "1.05K", 1000 -> "1K", 999999 -> "999K").
//
// Digits are taken from the shortest decimal text that reads back as the same double, not from a
// coefficient divided down by 1000 in floating point: 1150 shows as "1.15K", where repeated
// division would land just below 1.15 and truncate to "1.14K".
//
// A magnitude below zero (the one-argument form of a nonzero value between -1 and 1) is written
// as the name of its absolute value followed by "ᵗʰ" (0.5 -> "500Kᵗʰ"). Zero, infinities and NaN
// show as "0".
//
// Each call allocates nothing beyond the returned string (and short results fit in the string's
// own buffer).

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class NumberFormatter {
  public:
    // Longest text either form can produce: sign, three digits, point, two digits, seven letters
    // (a magnitude of 2^31 and more), and the five bytes of "ᵗʰ".
    static constexpr std::size_t kMaxLength = 24;

    // Rewards and earnings: any finite value, fractions included.
    static std::string Format(double value);
    // Balances, levels and costs: the value counted from `startMagnitude` thousands; anything
    // below 1 (negative values included) shows as "0".
    static std::string Format(double value, int32_t startMagnitude);

    // The same texts written into `out` (at least kMaxLength bytes, not terminated); returns the
    // length. For callers that keep their own buffer.
    static std::size_t FormatTo(char* out, double value);
    static std::size_t FormatTo(char* out, double value, int32_t startMagnitude);

    // The name of a magnitude alone ("" for 0, "K" for 1, "aa" for 31, "Kᵗʰ" for -1), written
    // into `out` (at least kMaxLength bytes); returns the length.
    static std::size_t MagnitudeName(char* out, int64_t magnitude);
};

}  // namespace platform
