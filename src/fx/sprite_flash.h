#pragma once
// Flashes a 2D sprite white for a moment (a hit). The sprite's colour is captured when the
// component wakes and put back whenever it is enabled, so a flash cut short by a disable never
// leaves the sprite white. A sprite that is already white does not flash.

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class SpriteFlash : public platform::Component {
  public:
    platform::Ref<platform::SpriteRenderer> _sprite;  // this object's renderer when unset
    platform::Ref<platform::SceneObject> _parent;     // no flash while it is inactive

    void Awake() override;
    void OnEnable() override;

    // The colour is not used: every flash is white.
    void StartFlash(const platform::Color& color, float time);
    platform::Routine FlashSprite(platform::Color color, float time);

  private:
    platform::Color originalColor_;
};

}  // namespace game
