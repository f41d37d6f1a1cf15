#pragma once
// A trainer's saved progress inside its arena (saved with the inventory).

#include <string>
#include <string_view>
#include <tuple>

#include "platform/serial/member.h"

namespace game {

struct TrainerData {
    std::string _id;      // id of the Trainer record
    double _level = 0;    // 0 or less: not hired

    static constexpr std::string_view kSerialName = "TrainerData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_id", &TrainerData::_id), Field("_level", &TrainerData::_level)};
    }
    friend bool operator==(const TrainerData&, const TrainerData&) = default;
};

}  // namespace game
