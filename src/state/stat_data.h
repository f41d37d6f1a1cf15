#pragma once
// An arena's base-stat levels (saved with the inventory).

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "core/game_types.h"
#include "platform/serial/member.h"

template <>
struct platform::serial::EnumName<game::StatType> {
    static constexpr std::string_view kValue = "StatType";
};

namespace game {

struct StatData {
    std::map<StatType, double> _stats;  // level of each base stat

    // All five stats at level 1 (a new arena).
    void Reset();
    // 0 for a stat the map lacks (a save checked on load always has all five).
    double GetLevel(StatType type) const;
    void AddLevel(StatType type, double amount);
    // base × (play: × factor) × ((level − 1) × multiplier + 1), from the arena's base-stat curves.
    double GetBenefit(StatType type, const std::string& arenaId, bool isUi) const;
    // Only the money-per-distance level drives experience.
    double GetExp(const std::string& arenaId) const;
    // Cost of the next upgrade before trainer cost-downs: baseCost × level ^ costMultiplier.
    double NextCost(StatType type, const std::string& arenaId) const;
    // True when all five stats are present (what every formula expects of a loaded save).
    bool HasAllStats() const;

    static constexpr std::string_view kSerialName = "StatData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_stats", &StatData::_stats)};
    }
    friend bool operator==(const StatData&, const StatData&) = default;
};

}  // namespace game
