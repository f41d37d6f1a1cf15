/*
 * Turns tween progress into an alpha by linear interpolation (1 to 0 at 0.25 gives 0.75) for one
 * component.
 */
#include "platform/ui/alpha_tween.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

namespace platform::ui {

void AlphaTween::Apply(float t) {
    const float a = from + (to - from) * t;
    if (auto* p = GetComponent<Panel>()) {
        p->SetAlpha(a);
    } else if (auto* w = GetComponent<Widget>()) {
        w->SetAlpha(a);
    }
}

}  // namespace platform::ui
