#include "fx/ui_scroll_view_custom.h"

namespace game {

void UIScrollViewCustom::ResetPositionNew() {
    if (!isActiveAndEnabled()) return;
    // The view measures its content afresh on every move, so one setting is enough.
    SetDragAmount(contentPivot.x, 1 - contentPivot.y);
}

}  // namespace game
