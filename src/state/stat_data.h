#pragma once
// An arena's base-stat levels (saved with the inventory).

#include <map>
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

    static constexpr std::string_view kSerialName = "StatData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_stats", &StatData::_stats)};
    }
    friend bool operator==(const StatData&, const StatData&) = default;
};

}  // namespace game
