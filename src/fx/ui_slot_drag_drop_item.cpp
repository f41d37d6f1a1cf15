/*
 * Passes an item's drag events to a Popup found through its parents, while the base class still
 * handles the drag itself, with or without a popup.
 */
#include "fx/ui_slot_drag_drop_item.h"

#include "platform/scene/scene_object.h"
#include "ui/popup.h"

namespace game {

void UISlotDragDropItem::Start() {
    DragDropItem::Start();
    // Assigned after the base Start, so this delay stands whatever that call sets.
    pressAndHoldDelay = kPressAndHoldDelaySec;
}

void UISlotDragDropItem::OnDragDropStart() {
    DragDropItem::OnDragDropStart();
    if (Popup* popup = sceneObject().GetComponentInParent<Popup>()) popup->OnDragDropStart(slotIdx);
}

void UISlotDragDropItem::OnDragDropRelease(platform::SceneObject* surface) {
    if (surface != nullptr) {
        if (Popup* popup = sceneObject().GetComponentInParent<Popup>()) {
            if (auto* slot = surface->GetComponent<UISlotDragDropItem>())
                popup->OnDragDropRelease(slot->slotIdx);
            else
                popup->OnDragDropRelease(surface);
        }
    }
    // Runs last and for a null surface too; the popup hears of a drop before the base class
    // handles it.
    DragDropItem::OnDragDropRelease(surface);
}

}  // namespace game
