#pragma once
// The UI's icons: currencies, stats, button pictures, the lock and the tutorial hand. Each has a
// dark outline so it reads over the bright 3D world as well as on a panel.

#include <vector>

#include "assets/ui_sprite_art.h"

namespace assets {

class UiIconArt {
  public:
    static std::vector<UiSpriteRecipe> Recipes();
};

}  // namespace assets
