#pragma once
// The UI sprites every screen and popup names ("ui_panel", "icon_gold", ...): painted by our own
// code and registered in the UI toolkit's sprite atlas.

#include <vector>

#include "assets/ui_sprite_art.h"

namespace assets {

// How to paint every UI sprite (made once per process).
const std::vector<UiSpriteRecipe>& UiSpriteRecipes();
// Every UI sprite, painted on first use and kept for the process.
const std::vector<UiSpriteArt>& PaintedUiSprites();

// Puts every sprite into platform::ui::SpriteAtlas as a texture that is painted the first time
// it is drawn, once per process (after a Clear the same textures go back in, only the atlas
// entries are made anew). A run that draws nothing paints nothing.
void RegisterUiSprites();

}  // namespace assets
