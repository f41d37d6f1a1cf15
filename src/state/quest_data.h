#pragma once
// One quest's progress (saved with the quests).

#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/serial/member.h"

namespace game {

struct QuestData {
    int32_t _id = 0;         // the quest record's _resIdx
    int64_t _count = 0;      // highest total notified for the quest's condition
    bool _received = false;  // goal met; no longer changes

    static constexpr std::string_view kSerialName = "QuestData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_id", &QuestData::_id), Field("_count", &QuestData::_count),
                          Field("_received", &QuestData::_received)};
    }
    friend bool operator==(const QuestData&, const QuestData&) = default;
};

}  // namespace game
