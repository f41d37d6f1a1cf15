#pragma once
// Every known quest's progress and the quests met but not yet shown (key `quest`).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"
#include "state/quest_data.h"

namespace game {

struct QuestsData {
    std::vector<QuestData> _list;
    std::vector<int32_t> _unlockQuests;  // ids met and not yet shown, in the order met

    // The first entry with that id, or null.
    QuestData* GetData(int32_t questId);
    const QuestData* GetData(int32_t questId) const;
    // Replaces the entry with the same id in place, or appends it.
    void AddData(const QuestData& data);

    // Progress counts follow account totals, which never fall below 0.
    bool CheckValues(std::string& why) const;

    static constexpr std::string_view kSerialName = "QuestsData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_list", &QuestsData::_list),
                          Field("_unlockQuests", &QuestsData::_unlockQuests)};
    }
    friend bool operator==(const QuestsData&, const QuestsData&) = default;
};

}  // namespace game
