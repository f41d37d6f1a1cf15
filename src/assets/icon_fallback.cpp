/*
 * Looks the watched sprite's name up in the atlas on every late update, so a name changed at run
 * time is noticed, and does nothing once either widget is gone.
 */
#include "assets/icon_fallback.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"

namespace assets {

IconFallback::IconFallback(platform::ui::SpriteWidget* watched,
                           platform::ui::SpriteWidget* fallback)
    : watched_(watched), fallback_(fallback) {}

void IconFallback::LateUpdate() {
    const platform::ui::SpriteWidget* watched = watched_.Get();
    platform::ui::SpriteWidget* fallback = fallback_.Get();
    if (!watched || !fallback) return;
    const bool missing = platform::ui::SpriteAtlas::Find(watched->spriteName()) == nullptr;
    // Compares first, so SetActive is called only when the state changes.
    if (fallback->sceneObject().activeSelf() != missing) fallback->sceneObject().SetActive(missing);
}

}  // namespace assets
