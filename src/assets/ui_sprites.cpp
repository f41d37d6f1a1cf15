#include "assets/ui_sprites.h"

#include "assets/ui_frame_art.h"
#include "assets/ui_icon_art.h"

namespace assets {

const std::vector<UiSpriteArt>& PaintedUiSprites() {
    static const std::vector<UiSpriteArt> all = [] {
        std::vector<UiSpriteArt> out = UiFrameArt::Paint();
        for (UiSpriteArt& icon : UiIconArt::Paint()) out.push_back(std::move(icon));
        return out;
    }();
    return all;
}

}  // namespace assets
