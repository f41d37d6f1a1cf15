/*
 * Loads the level rows and extrapolates the experience need beyond them.
 */
#include "data/level_loader.h"

#include <cmath>

namespace game {

void LevelLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
    _ids.clear();
    for (const auto& record : records()) _ids.push_back(record->_id);
}

double LevelLoader::MaxExpPastTable(double level) const {
    if (records().empty()) return 0;
    // A first row of 100 gives about 1995 at level 10.
    return static_cast<const Res::Level&>(*records().front())._maxExp * std::pow(level, 1.3);
}

}  // namespace game
