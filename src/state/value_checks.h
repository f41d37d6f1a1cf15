#pragma once
// What a number read from a save must be before the game plays with it. A save the game wrote
// always passes; a value that fails (NaN gold, a level of -5 or 1e300, a negative play time)
// came from a damaged or hand-edited file, and the key holding it is kept aside as damaged
// rather than played (NaN spreads into every sum, a huge level overflows the integer it is cast
// to).

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The largest level (player, base stat, trainer without a table maximum) a save may hold: every
// whole number up to it is exact in a double, so a level up still moves it and the integer it is
// truncated to cannot overflow. Far beyond anything a player reaches.
inline constexpr double kMaxSavedLevel = 9007199254740992.0;  // 2^53

// True when `value` is finite and within [min, max]; otherwise false with `why` naming the field.
inline bool CheckSavedNumber(std::string_view field, double value, double min, double max,
                             std::string& why) {
    if (std::isfinite(value) && value >= min && value <= max) return true;
    why = std::string(field) + " is " +
          (std::isnan(value) ? std::string("not a number") : std::to_string(value)) + ", outside " +
          std::to_string(min) + " to " + std::to_string(max);
    return false;
}
inline bool CheckSavedCount(std::string_view field, int64_t value, std::string& why) {
    if (value >= 0) return true;
    why = std::string(field) + " is " + std::to_string(value) + ", below 0";
    return false;
}

}  // namespace game
