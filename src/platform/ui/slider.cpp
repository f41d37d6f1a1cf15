/*
 * Keeps a number in 0..1 and shows it, either by reshaping a foreground sprite or by filling two
 * rectangles. Pointer input passes through SetFromCanvas into SetValue, which updates the sprite
 * before any change handler runs.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/render/overlay.h"
#include "platform/ui/sprite_widget.h"

namespace platform::ui {

void Slider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    ApplyToForeground();
    // Iterates over a copy, so a handler may add to onChange while the loop runs.
    const auto handlers = onChange;
    for (const auto& fn : handlers)
        if (fn) fn(value_);
}

void Slider::SetForeground(SpriteWidget* foreground) {
    foreground_ = foreground;
    // This width counts as the full bar from now on, so the sprite must not be shrunk already.
    foregroundWidth_ = foreground != nullptr ? foreground->size().x : 0;
    ApplyToForeground();
}

SpriteWidget* Slider::foreground() const {
    return foreground_.Get();
}

void Slider::ApplyToForeground() {
    SpriteWidget* fg = foreground_.Get();
    if (fg == nullptr) return;
    if (fg->type() == SpriteType::Filled) {
        fg->SetFillAmount(value_);
    } else {
        // Keep the left edge where it is while the width changes.
        const Vector2 size = fg->size();
        const float left = -fg->pivot().x * size.x;
        const float width = foregroundWidth_ * value_;
        Vector3 p = fg->transform().localPosition();
        // With pivot 0.5 and a width going from 200 to 100, x moves by -100 + 50 = -50, which
        // leaves the left edge in place.
        p.x += left + fg->pivot().x * width;
        fg->transform().SetLocalPosition(p);
        fg->SetSize({width, size.y});
    }
}

void Slider::SetFromCanvas(Vector2 canvasPos) {
    const Rect r = CanvasRect();
    if (r.width <= 0) return;
    // Positions beyond either end give values outside 0..1, which SetValue clamps.
    SetValue((canvasPos.x - r.xMin()) / r.width);
}

void Slider::Draw(render::Overlay& overlay, const WidgetDraw& at) {
    if (foreground_.IsValid()) return;
    const SDL_FRect r = at.rect();
    const float a = at.tint.a;
    overlay.FillRect(r,
                     {back_.r * at.tint.r, back_.g * at.tint.g, back_.b * at.tint.b, back_.a * a});
    if (value_ > 0)
        overlay.FillRect(
            SDL_FRect{r.x, r.y, r.w * value_, r.h},
            {front_.r * at.tint.r, front_.g * at.tint.g, front_.b * at.tint.b, front_.a * a});
}

}  // namespace platform::ui
