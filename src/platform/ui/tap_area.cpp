/*
 * Runs click handlers only while live, even when Click is called directly.
 */
#include "platform/ui/tap_area.h"

namespace platform::ui {

void TapArea::Click() {
    if (!isActiveAndEnabled()) return;
    onClick_.Run(id());
}

}  // namespace platform::ui
