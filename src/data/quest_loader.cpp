/*
 * Loads the quest records, then derives the id and index lists from them in table order.
 */
#include "data/quest_loader.h"

namespace game {

void QuestLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
    // Cleared first because LoadAllData can run again and the loop below only appends.
    _ids.clear();
    _indices.clear();
    _indicesByCondition.clear();
    for (const auto& record : records()) {
        const auto& quest = static_cast<const Res::Quest&>(*record);
        _ids.push_back(quest._id);
        _indices.push_back(quest._resIdx);
        _indicesByCondition[quest._conditionType].push_back(quest._resIdx);
    }
}

}  // namespace game
