#pragma once
// Range checks of the command line's numbers, shared by play and sim: a value that parses but
// means nothing sensible (NaN, 1e308 seconds, a seed past 64 bits) is a refusal, never a run
// without end or a number silently changed.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

namespace app {

// A limit of game time or frames: a finite number from 0 up to ten years of play. NaN passes
// every comparison and 1e308 never comes, so both would mean "no limit" by accident; no limit is
// leaving the option out.
inline constexpr double kMaxSeconds = 10.0 * 365 * 24 * 3600;
inline CLI::Validator Limit(double max, const char* unit) {
    return CLI::Validator(
        [max, unit](std::string& text) -> std::string {
            double value = 0;
            size_t used = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != text.size() || !std::isfinite(value))
                return "is not a finite number: " + text;
            if (value < 0) return "must not be negative (got " + text + ")";
            if (value > max)
                return "is more than " + std::to_string(static_cast<int64_t>(max)) + " " + unit +
                       " (got " + text + "); leave the option out for no limit";
            return {};
        },
        "0 TO " + std::to_string(static_cast<int64_t>(max)));
}

// A seed: a whole number from 0 to 2^64 - 1, written in decimal.
inline const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        static const std::string kMax = "18446744073709551615";
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        const std::string trimmed =
            digits ? text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)) : text;
        if (!digits || trimmed.size() > kMax.size() ||
            (trimmed.size() == kMax.size() && trimmed > kMax))
            return "must be a whole number from 0 to " + kMax + " (got " + text + ")";
        return {};
    },
    "0 TO 2^64-1");

}  // namespace app
