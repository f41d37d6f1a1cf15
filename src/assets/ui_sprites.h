#pragma once
// The UI sprites every screen and popup names ("ui_panel", "icon_gold", ...): painted by our own
// code once per process and registered in the UI toolkit's sprite atlas.

#include <vector>

#include "assets/ui_sprite_art.h"

namespace assets {

// Every UI sprite, painted on first use and kept for the process.
const std::vector<UiSpriteArt>& PaintedUiSprites();

// Puts every painted sprite into platform::ui::SpriteAtlas (again after a Clear: the textures
// are shared, only the atlas entries are made anew).
void RegisterUiSprites();

}  // namespace assets
