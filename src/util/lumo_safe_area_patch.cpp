/*
 * Shifts an anchor's vertical offset by a safe-area inset once, in Awake; an object without an
 * anchor is left alone. The inset is added to the offset already there, so a second call would
 * shift the element again.
 */
#include "util/lumo_safe_area_patch.h"

#include "platform/ui/anchor.h"
#include "util/safe_area_screen.h"

namespace game {

using platform::ui::AnchorSide;

void LumoSafeAreaPatch::Awake() {
    if (auto* anchor = GetComponent<platform::ui::Anchor>()) SetUiAnchorOffset(*anchor);
}

void LumoSafeAreaPatch::SetUiAnchorOffset(platform::ui::Anchor& anchor) {
    anchor.keepClearOfSafeArea = false;
    switch (anchor.side) {
        case AnchorSide::BottomLeft:
        case AnchorSide::Bottom:
        case AnchorSide::BottomRight:
            anchor.pixelOffset.y += static_cast<float>(SafeAreaScreen::GetBottomOffsetY());
            break;
        case AnchorSide::TopLeft:
        case AnchorSide::Top:
        case AnchorSide::TopRight:
            // y grows upwards: an offset of -10 with a top inset of 40 becomes -50.
            anchor.pixelOffset.y -= static_cast<float>(SafeAreaScreen::GetTopOffsetY());
            break;
        default:
            break;
    }
}

}  // namespace game
