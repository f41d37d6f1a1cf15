#include "assets/ui_sprites.h"

#include <memory>
#include <utility>

#include "assets/ui_frame_art.h"
#include "assets/ui_icon_art.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace assets {

const std::vector<UiSpriteArt>& PaintedUiSprites() {
    static const std::vector<UiSpriteArt> all = [] {
        std::vector<UiSpriteArt> out = UiFrameArt::Paint();
        for (UiSpriteArt& icon : UiIconArt::Paint()) out.push_back(std::move(icon));
        return out;
    }();
    return all;
}

void RegisterUiSprites() {
    static const std::vector<std::shared_ptr<const platform::render::Texture>> textures = [] {
        std::vector<std::shared_ptr<const platform::render::Texture>> out;
        for (const UiSpriteArt& art : PaintedUiSprites())
            out.push_back(std::make_shared<const platform::render::Texture>(art.image));
        return out;
    }();
    const auto& all = PaintedUiSprites();
    for (size_t i = 0; i < all.size(); ++i) {
        const int b = all[i].sliceBorder;
        platform::ui::SpriteAtlas::Register(all[i].name, textures[i], platform::ui::Border{b, b, b, b});
    }
}

}  // namespace assets
