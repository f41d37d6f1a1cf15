/*
 * Loads the fx table by handing its name to the shared loading routine.
 */
#include "data/fx_loader.h"

namespace game {

void FxLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
}

}  // namespace game
