#include "state/quests_data.h"

namespace game {

QuestData* QuestsData::GetData(int32_t questId) {
    for (QuestData& q : _list)
        if (q._id == questId) return &q;
    return nullptr;
}

const QuestData* QuestsData::GetData(int32_t questId) const {
    for (const QuestData& q : _list)
        if (q._id == questId) return &q;
    return nullptr;
}

void QuestsData::AddData(const QuestData& data) {
    if (QuestData* existing = GetData(data._id)) *existing = data;
    else _list.push_back(data);
}

}  // namespace game
