/*
 * Blends the local scale linearly; 1 to 3 at t 0.5 gives 2.
 */
#include "platform/ui/scale_tween.h"

#include "platform/scene/transform.h"

namespace platform::ui {

void ScaleTween::Apply(float t) {
    transform().SetLocalScale(from + (to - from) * t);
}

}  // namespace platform::ui
