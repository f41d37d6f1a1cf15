#include "platform/ui/button.h"

namespace platform::ui {

void Button::Click() {
    if (!handlesTaps()) return;
    onClick_.Run(id());  // a handler may change the list or destroy this button
}

}  // namespace platform::ui
