#include "assets/asset_registry.h"

#include "assets/scenes.h"

namespace assets {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenes();
}

}  // namespace assets
