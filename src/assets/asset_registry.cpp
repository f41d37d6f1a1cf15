#include "assets/asset_registry.h"

#include "assets/scenes.h"
#include "assets/sounds/sound_assets.h"

namespace assets {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenes();
    RegisterSoundAssets();
}

}  // namespace assets
