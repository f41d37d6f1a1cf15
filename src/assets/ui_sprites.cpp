/*
 * Joins the frame and icon recipes into one list and feeds that list to the sprite atlas as
 * textures that hold a painter instead of pixels. Three function-local statics keep the recipes,
 * the painted sprites and the textures, each built on its first use. The latter two are made from
 * the recipe list and so share its order, which lets registration pair recipe i with texture i.
 */
#include "assets/ui_sprites.h"

#include <memory>
#include <utility>

#include "assets/ui_frame_art.h"
#include "assets/ui_icon_art.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace assets {

const std::vector<UiSpriteRecipe>& UiSpriteRecipes() {
    static const std::vector<UiSpriteRecipe> all = [] {
        std::vector<UiSpriteRecipe> out = UiFrameArt::Recipes();
        for (UiSpriteRecipe& icon : UiIconArt::Recipes()) out.push_back(std::move(icon));
        return out;
    }();
    return all;
}

const std::vector<UiSpriteArt>& PaintedUiSprites() {
    static const std::vector<UiSpriteArt> all = [] {
        std::vector<UiSpriteArt> out;
        // Paints the whole list at once, however few sprites the caller needs. RegisterUiSprites
        // builds its textures from the recipes instead, so registering does not trigger this work.
        for (const UiSpriteRecipe& recipe : UiSpriteRecipes()) out.push_back(recipe.Paint());
        return out;
    }();
    return all;
}

void RegisterUiSprites() {
    static const std::vector<std::shared_ptr<const platform::render::Texture>> textures = [] {
        std::vector<std::shared_ptr<const platform::render::Texture>> out;
        // The recipes live as long as the process, so the painters may point at them.
        for (const UiSpriteRecipe& recipe : UiSpriteRecipes())
            out.push_back(std::make_shared<const platform::render::Texture>(
                recipe.width, recipe.height, [&recipe] { return recipe.PaintImage(); }));
        return out;
    }();
    const auto& all = UiSpriteRecipes();
    for (size_t i = 0; i < all.size(); ++i) {
        // One width serves all four sides: a sliceBorder of 12 registers as {12, 12, 12, 12}.
        const int b = all[i].sliceBorder;
        platform::ui::SpriteAtlas::Register(all[i].name, textures[i],
                                            platform::ui::Border{b, b, b, b});
    }
}

}  // namespace assets
