#include "platform/ui/button.h"

namespace platform::ui {

void Button::Click() {
    if (!handlesTaps()) return;
    const auto handlers = onClick;  // a handler may clear the list or destroy this button
    for (const auto& fn : handlers)
        if (fn) fn();
}

}  // namespace platform::ui
