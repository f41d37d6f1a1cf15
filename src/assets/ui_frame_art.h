#pragma once
// The UI's frames: panels, buttons, bars, the flat white and the alarm dot. Rounded, rimmed and
// nine-sliced so one small picture stretches to any size.

#include <vector>

#include "assets/ui_sprite_art.h"

namespace assets {

class UiFrameArt {
public:
    static std::vector<UiSpriteRecipe> Recipes();
};

}  // namespace assets
