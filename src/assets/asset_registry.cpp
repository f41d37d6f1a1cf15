#include "assets/asset_registry.h"

#include "assets/scenes.h"
#include "assets/sounds/sound_assets.h"
#include "assets/ui_roots.h"

namespace assets {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenes();
    RegisterSoundAssets();
    RegisterUiRoots();
}

}  // namespace assets
