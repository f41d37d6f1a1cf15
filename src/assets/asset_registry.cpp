#include "assets/asset_registry.h"

#include "assets/scenes.h"
#include "assets/ui_roots.h"

namespace assets {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenes();
    RegisterUiRoots();
}

}  // namespace assets
