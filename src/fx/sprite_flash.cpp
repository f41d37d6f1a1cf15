/*
 * Runs each flash as a routine that turns the sprite white, waits, then restores the colour it
 * found.
 */
#include "fx/sprite_flash.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace game {

void SpriteFlash::Awake() {
    if (!_sprite) _sprite = GetComponent<platform::SpriteRenderer>();
    if (auto* s = _sprite.Get()) originalColor_ = s->color;
}

void SpriteFlash::OnEnable() {
    if (auto* s = _sprite.Get()) s->color = originalColor_;
}

void SpriteFlash::StartFlash(const platform::Color& color, float time) {
    if (_parent && !_parent->activeInHierarchy()) return;
    if (!isActiveAndEnabled()) return;
    StartRoutine(FlashSprite(color, time));
}

platform::Routine SpriteFlash::FlashSprite(platform::Color /*color*/, float time) {
    const platform::Color white{1, 1, 1, 1};
    auto* sprite = _sprite.Get();
    // This also turns away a second flash during the first, which would otherwise remember white
    // as the colour to restore.
    if (!sprite || sprite->color == white) co_return;
    const platform::Color remembered = sprite->color;
    sprite->color = white;
    co_await platform::Seconds{time};
    // Fetched again because the renderer may have gone during the wait.
    if (auto* s = _sprite.Get()) s->color = remembered;
}

}  // namespace game
