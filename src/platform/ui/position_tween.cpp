/*
 * Sets the local position by linear blend; t outside 0..1 overshoots.
 */
#include "platform/ui/position_tween.h"

#include "platform/scene/transform.h"

namespace platform::ui {

void PositionTween::Apply(float t) {
    transform().SetLocalPosition(from + (to - from) * t);
}

}  // namespace platform::ui
