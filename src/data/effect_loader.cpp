/*
 * Loads the effect table by handing its name to the shared loading routine.
 */
#include "data/effect_loader.h"

namespace game {

void EffectLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
}

}  // namespace game
