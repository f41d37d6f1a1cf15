#pragma once
// The inventory: currencies, player level and the owned arenas (key `inventory`).

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"
#include "state/arena_data.h"

namespace game {

struct InvenData {
    double _currBalance = 0;        // gold
    double _level = 0;              // player level (whole numbers)
    double _exp = 0;                // experience in the current level
    double _gem = 0;
    std::vector<ArenaData> _arenas;  // in order of acquisition; the last is the current arena
    int32_t _useArenaIdx = 0;        // position of the used arena in _arenas

    static constexpr std::string_view kSerialName = "InvenData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_currBalance", &InvenData::_currBalance),
                          Field("_level", &InvenData::_level),
                          Field("_exp", &InvenData::_exp),
                          Field("_gem", &InvenData::_gem),
                          Field("_arenas", &InvenData::_arenas),
                          Field("_useArenaIdx", &InvenData::_useArenaIdx)};
    }
    friend bool operator==(const InvenData&, const InvenData&) = default;
};

}  // namespace game
