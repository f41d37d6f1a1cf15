#include <cmath>
#include <string>

#include "state/inven_data.h"
#include "state/stat_data.h"
#include "state/value_checks.h"

// The checks a decoded inventory goes through, apart from the rest of the inventory's code:
// they need no data table, so the save library (and the server, which checks every uploaded
// save with them) builds them without the game.

namespace game {
namespace {
constexpr StatType kCheckedStats[] = {StatType::MPD, StatType::TAPV, StatType::V, StatType::HP,
                                      StatType::RP};
}  // namespace

bool StatData::HasAllStats() const {
    for (StatType type : kCheckedStats)
        if (!_stats.contains(type)) return false;
    return true;
}

bool InvenData::CheckValues(std::string& why) const {
    // Gold and gems never go below 0 under the rules: every purchase is refused when the
    // wallet cannot pay it.
    if (!CheckSavedNumber("_currBalance", _currBalance, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_gem", _gem, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_exp", _exp, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_level", _level, 1, kMaxSavedLevel, why))
        return false;
    if (_arenas.empty()) {
        why = "it owns no arena";
        return false;
    }
    if (_useArenaIdx < 0 || static_cast<size_t>(_useArenaIdx) >= _arenas.size()) {
        why = "the used arena " + std::to_string(_useArenaIdx) + " is not one of its " +
              std::to_string(_arenas.size()) + " arenas";
        return false;
    }
    for (const ArenaData& arena : _arenas) {
        if (!arena._baseStat.HasAllStats()) {
            why = "arena '" + arena._arena + "' lacks some of the five base stats";
            return false;
        }
        for (const auto& [type, level] : arena._baseStat._stats) {
            const std::string field = "arena '" + arena._arena + "' stat " +
                                      std::to_string(static_cast<int32_t>(type)) + " level";
            if (!CheckSavedNumber(field, level, 1, kMaxSavedLevel, why)) return false;
        }
        for (const TrainerData& t : arena._trainers) {
            const std::string field = "arena '" + arena._arena + "' trainer '" + t._id + "' level";
            if (!CheckSavedNumber(field, t._level, 0, kMaxSavedLevel, why)) return false;
        }
    }
    return true;
}

}  // namespace game
