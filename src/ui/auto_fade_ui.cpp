/*
 * Covers the screen with one coloured rectangle whose opacity a routine moves from 0 to 1 and
 * back. The routine only writes color_ and alpha_; the overlay drawer, registered while the
 * component is enabled, reads them when it paints.
 */
#include "ui/auto_fade_ui.h"

#include <algorithm>

#include "platform/app/application.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/time/time.h"

namespace game {

namespace {
constexpr int kFadeOverlayOrder = 10000;  // above every screen and popup
}

void AutoFadeUi::OnEnable() {
    // The drawer captures `this`, so OnDisable has to remove it before the component goes away.
    drawerId_ = platform::Graphics::AddOverlayDrawer(
        kFadeOverlayOrder, [this](platform::render::Overlay& o) {
            if (alpha_ <= 0) return;
            o.FillRect(SDL_FRect{0, 0, static_cast<float>(platform::Screen::width()),
                                 static_cast<float>(platform::Screen::height())},
                       glm::vec4(color_.r, color_.g, color_.b, alpha_));
        });
}

void AutoFadeUi::OnDisable() {
    platform::Graphics::RemoveOverlayDrawer(drawerId_);
    drawerId_ = 0;
}

void AutoFadeUi::Draw(platform::Color color, float alpha) {
    color_ = color;
    alpha_ = alpha;
}

void AutoFadeUi::StartFade(bool fadingAlpha, float fadeOutTime, float fadeInTime,
                           platform::Color color, VoidCallback fadeInEndCb,
                           VoidCallback fadeOutEndCb) {
    if (_fading) return;
    sceneObject().SetActive(true);
    _fadeInEndCb = std::move(fadeInEndCb);
    _fadeOutEndCb = std::move(fadeOutEndCb);
    _fading = true;
    _fadingAlpha = fadingAlpha;
    color_ = color;
    StartRoutine(Fade(fadeOutTime, fadeInTime));
}

platform::Routine AutoFadeUi::Fade(float fadeOutTime, float fadeInTime) {
    float t = 0;
    co_await platform::EndOfFrame{};
    while (true) {
        // The floor on the time avoids dividing by zero. With 0.25 s and frames of 0.125 s, t goes
        // 0.5, then 1.
        t = std::clamp(t + platform::Time::deltaTime() / std::max(fadeOutTime, 1e-6f), 0.0f, 1.0f);
        // Without alpha fading the timing is the same, but the cover stays at a barely visible
        // 0.01.
        Draw(color_, _fadingAlpha ? t : 0.01f);
        if (t >= 1) break;
        co_await platform::EndOfFrame{};
    }
    // Runs while the screen is covered. _fading is still set, so a StartFade made from this
    // callback is dropped.
    if (_fadeInEndCb) _fadeInEndCb();
    while (true) {
        t = std::clamp(t - platform::Time::deltaTime() / std::max(fadeInTime, 1e-6f), 0.0f, 1.0f);
        // Ends at exactly 0 in both modes, which makes the drawer paint nothing.
        Draw(color_, _fadingAlpha ? t : (t > 0 ? 0.01f : 0.0f));
        if (t <= 0) break;
        co_await platform::EndOfFrame{};
    }
    // Cleared before the callback, because StartFade ignores requests while it is set.
    _fading = false;
    if (_fadeOutEndCb) _fadeOutEndCb();
}

void AutoFadeUi::FadeActive() {
    // Leaves _fading alone: the cover stays until a fade step draws over it, and StartFade is
    // still accepted when none is running.
    Draw(platform::Color{0, 0, 0, 1}, 1.0f);
}

}  // namespace game
