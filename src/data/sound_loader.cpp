/*
 * Loads the sound table by handing its name to the shared keyed loader.
 */
#include "data/sound_loader.h"

namespace game {

void SoundLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData(kTableName);
}

}  // namespace game
