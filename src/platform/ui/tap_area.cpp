#include "platform/ui/tap_area.h"

namespace platform::ui {

void TapArea::Click() {
    if (!isActiveAndEnabled()) return;
    const auto handlers = onClick;
    for (const auto& fn : handlers)
        if (fn) fn();
}

}  // namespace platform::ui
