/*
 * Finds quest entries by a linear scan over their ids, replaces or appends them, and checks their
 * counts.
 */
#include "state/quests_data.h"

#include "state/value_checks.h"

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

// Going through GetData keeps an id from getting a second entry here.
void QuestsData::AddData(const QuestData& data) {
    if (QuestData* existing = GetData(data._id))
        *existing = data;
    else
        _list.push_back(data);
}

bool QuestsData::CheckValues(std::string& why) const {
    // Stops at the first refused count; an empty list passes.
    for (const QuestData& q : _list)
        if (!CheckSavedCount("_count of quest " + std::to_string(q._id), q._count, why))
            return false;
    return true;
}

}  // namespace game
