/*
 * Loads the race records, then rebuilds the id list from them.
 */
#include "data/race_loader.h"

namespace game {

void RaceLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
    _ids.clear();
    for (const auto& record : records()) _ids.push_back(record->_id);
}

}  // namespace game
