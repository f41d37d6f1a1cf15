/*
 * Stores the clip setting and resolves it to a canvas rectangle from the panel's transform each
 * time it is asked for.
 */
#include "platform/ui/panel.h"

#include <cmath>

#include "platform/ui/canvas_transform.h"

namespace platform::ui {

void Panel::SetClipping(bool clipping, Vector2 size) {
    clipping_ = clipping;
    clipSize_ = size;
}

Rect Panel::ClipCanvasRect() const {
    const CanvasTransform xf = CanvasTransform::Of(transform());
    if (!clipping_) return Rect::FromCenter(xf.t, {0, 0});
    const Vector2 s = xf.scale();
    // A mirrored (negative) scale would otherwise give a negative size.
    return Rect::FromCenter(xf.t, {std::abs(clipSize_.x * s.x), std::abs(clipSize_.y * s.y)});
}

}  // namespace platform::ui
