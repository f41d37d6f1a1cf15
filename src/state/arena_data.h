#pragma once
// One owned arena: its base stats and its trainers (saved with the inventory).

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"
#include "state/stat_data.h"
#include "state/trainer_data.h"

namespace game {

struct ArenaData {
    std::string _arena;                  // id of the Arena record
    StatData _baseStat;
    std::vector<TrainerData> _trainers;  // one per trainer id of the arena, in table order

    static constexpr std::string_view kSerialName = "ArenaData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_arena", &ArenaData::_arena), Field("_baseStat", &ArenaData::_baseStat),
                          Field("_trainers", &ArenaData::_trainers)};
    }
    friend bool operator==(const ArenaData&, const ArenaData&) = default;
};

}  // namespace game
