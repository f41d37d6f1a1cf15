#pragma once
// The UI's frames: panels, buttons, bars, the flat white and the alarm dot. Rounded, rimmed and
// nine-sliced so one small picture stretches to any size.

#include <vector>

#include "assets/ui_sprite_art.h"

namespace assets {

class UiFrameArt {
  public:
    static std::vector<UiSpriteRecipe> Recipes();

    // The dark edge every frame, icon and portrait shares.
    static glm::vec4 Ink() { return ShapePainter::Hex(0x121833, 0.95f); }
};

}  // namespace assets
