/*
 * Runs the fade as a routine that changes only alpha_, while an overlay drawer registered in
 * OnEnable reads alpha_ and paints the rectangle. StartFade finds or makes the instance, stores
 * the callbacks and raises m_Fading. Fade lowers the flag after its second phase, and OnDisable
 * lowers it when the component is switched off midway.
 */
#include "fx/auto_fade.h"

#include <algorithm>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/overlay.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace game {

void AutoFade::StartFade(float aFadeOutTime, float aFadeInTime, const platform::Color& aColor,
                         VoidCallback fadeInEndCb, VoidCallback fadeOutEndCb) {
    // Both conditions count: a raised flag with no live instance behind it does not block the
    // request, and a fresh object is made below.
    if (m_Fading && instance_) return;
    AutoFade* fade = instance_.Get();
    if (!fade) {
        platform::World* world = platform::World::CurrentOrNull();
        if (!world) return;
        platform::SceneObject* obj = world->CreateObject("AutoFade");
        world->DontDestroyOnLoad(obj);
        fade = obj->AddComponent<AutoFade>();
        fade->mat = std::make_shared<platform::render::Material>("UI/Default");
    }
    fade->fadeInEndCb_ = std::move(fadeInEndCb);
    fade->fadeOutEndCb_ = std::move(fadeOutEndCb);
    m_Fading = true;
    fade->reportedNoMaterial_ = false;
    fade->StartRoutine(fade->Fade(aFadeOutTime, aFadeInTime, aColor));
}

void AutoFade::Awake() {
    instance_ = this;
}

void AutoFade::OnEnable() {
    drawerId_ = platform::Graphics::AddOverlayDrawer(
        kOverlayOrder, [this](platform::render::Overlay& overlay) { Draw(overlay); });
}

void AutoFade::OnDisable() {
    platform::Graphics::RemoveOverlayDrawer(drawerId_);
    drawerId_ = 0;
    // The routine stops with the component; a fade cut off this way is over.
    if (instance_.Get() == this) m_Fading = false;
    alpha_ = 0;
}

void AutoFade::OnDestroy() {
    // Another AutoFade being destroyed must not drop the reference to the current one.
    if (instance_.Get() == this) instance_.Reset();
}

platform::Routine AutoFade::Fade(float aFadeOutTime, float aFadeInTime, platform::Color aColor) {
    color_ = aColor;
    float t = 0;
    co_await platform::EndOfFrame{};
    // A time of 0 or less jumps straight to the end of its phase.
    while (true) {
        co_await platform::NextFrame{};
        // Progress is a share of the phase: with aFadeOutTime 2 and frames of 0.5 s, t goes 0.25,
        // 0.5, 0.75, 1. The clamp makes a long frame end exactly on 1.
        t = aFadeOutTime > 0
                ? std::clamp(t + platform::Time::deltaTime() / aFadeOutTime, 0.0f, 1.0f)
                : 1.0f;
        alpha_ = t;
        if (t >= 1) break;
    }
    if (VoidCallback cb = fadeInEndCb_) cb();
    while (true) {
        co_await platform::NextFrame{};
        t = aFadeInTime > 0 ? std::clamp(t - platform::Time::deltaTime() / aFadeInTime, 0.0f, 1.0f)
                            : 0.0f;
        alpha_ = t;
        if (t <= 0) break;
    }
    // Lowered before the callback, so that fadeOutEndCb may request the next fade without
    // StartFade ignoring it. The local copy keeps the running callback alive when that request
    // replaces the member.
    m_Fading = false;
    if (VoidCallback cb = fadeOutEndCb_) cb();
}

void AutoFade::Draw(platform::render::Overlay& overlay) {
    if (!m_Fading) return;
    if (!mat) {
        if (!reportedNoMaterial_)
            platform::Debug::LogError("Please Assign a material on the inspector");
        reportedNoMaterial_ = true;
        return;
    }
    // The material's colour scales the fade colour channel by channel: alpha_ 0.5 with a tint
    // alpha of 0.8 draws at 0.4.
    const glm::vec4 tint = mat->GetColor("_Color");
    const glm::vec4 color(color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, alpha_ * tint.a);
    const SDL_FRect full{0, 0, static_cast<float>(platform::Screen::width()),
                         static_cast<float>(platform::Screen::height())};
    overlay.FillRect(full, color);
}

}  // namespace game
