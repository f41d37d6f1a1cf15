#pragma once
// The full-screen fade overlay of the game scene: covers the screen in a colour, calls back
// when covered, uncovers, calls back again. A request while a fade runs is dropped with its
// callbacks. Drawn above everything else through the overlay layer.

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace game {

class AutoFadeUi : public platform::Component {
  public:
    void StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime, platform::Color color,
                   VoidCallback fadeInEndCb, VoidCallback fadeOutEndCb);
    // Black at full alpha at once, no routine and no callbacks.
    void FadeActive();

    bool Fading() const { return _fading; }
    float alpha() const { return alpha_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::Routine Fade(float fadeOutTime, float fadeInTime);
    void Draw(platform::Color color, float alpha);

    VoidCallback _fadeInEndCb;
    VoidCallback _fadeOutEndCb;
    bool _fading = false;
    bool _fadingAlpha = false;
    platform::Color color_{0, 0, 0, 1};
    float alpha_ = 0;
    int drawerId_ = 0;
};

}  // namespace game
