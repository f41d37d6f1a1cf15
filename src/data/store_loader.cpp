/*
 * Loads the store table, then derives the list of active product ids from its records.
 */
#include "data/store_loader.h"

namespace game {

void StoreLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
    // Cleared first so that a repeated load does not list ids twice.
    _ids.clear();
    for (const auto& record : records())
        if (static_cast<const Res::Store&>(*record)._active) _ids.push_back(record->_id);
}

}  // namespace game
