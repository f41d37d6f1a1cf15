#pragma once
// The gem prize of a finishing place: the winner's prize less `rankDecFactor` of it per place
// (place 0 is the winner), never below 0.
//
// The product carries binary noise (100 × (1 − 0.2 × 2) is 59.999…), and the result list shows
// amounts in three significant digits, truncated: unrounded, 60 read "59.9". The prize is
// therefore rounded to the three significant digits the player sees, and that rounded amount is
// both listed and paid, so what a row says is what the race pays for that place.

#include <cmath>
#include <cstdint>

namespace game {

struct RacePrize {
    static constexpr int kShownDigits = 3;
    static constexpr double kNoiseFraction = 1e-9;

    static double Of(double firstPrice, double rankDecFactor, int64_t place) {
        const double raw = firstPrice * (1 - rankDecFactor * static_cast<double>(place));
        // What is left of the winner's prize after noise alone is no prize ("???" in the list).
        if (!(raw > std::abs(firstPrice) * kNoiseFraction) || !std::isfinite(raw)) return 0;
        return RoundToShown(raw);
    }

    // `value` (> 0) to kShownDigits significant digits, halves away from zero. Scaling by an
    // exact power of ten (multiply, or divide for the fraction digits) keeps the result the
    // nearest double to the decimal amount.
    static double RoundToShown(double value) {
        const int exponent = static_cast<int>(std::floor(std::log10(value)));
        const int shift = kShownDigits - 1 - exponent;
        if (shift >= 0) {
            const double scale = std::pow(10.0, shift);
            return std::round(value * scale) / scale;
        }
        const double scale = std::pow(10.0, -shift);
        return std::round(value / scale) * scale;
    }
};

}  // namespace game
