#pragma once
// A trainer's saved progress inside its arena (saved with the inventory).

#include <string>
#include <string_view>
#include <tuple>

#include "core/game_types.h"
#include "platform/serial/member.h"

namespace game {

struct TrainerData {
    std::string _id;    // id of the Trainer record
    double _level = 0;  // 0 or less: not hired

    // The hiring price at level 0, then cost × level ^ costMultiplier. A trainer the table no
    // longer has cannot be bought: its cost is infinite and it gives nothing.
    double NextCost() const;
    double GetBenefit(StatType type) const;
    double GetExpAmount() const;
    // Percent off base-stat upgrades of `type`.
    double GetCostdown(StatType type) const;
    void AddLevel(double amount) { _level += amount; }

    static constexpr std::string_view kSerialName = "TrainerData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_id", &TrainerData::_id), Field("_level", &TrainerData::_level)};
    }
    friend bool operator==(const TrainerData&, const TrainerData&) = default;
};

}  // namespace game
