#pragma once
// A drag-and-drop item that sits in a numbered slot of a popup and tells the popup about its
// drags: the start with its own slot number, the drop with the slot number of the item it was
// dropped on, or with the surface when that is no slot. A drop on nothing tells nobody.
// Dragging begins after the pointer has held the item for 0.12 s.

#include "platform/ui/drag_drop_item.h"

namespace game {

class UISlotDragDropItem : public platform::ui::DragDropItem {
  public:
    static constexpr float kPressAndHoldDelaySec = 0.12f;

    int slotIdx = 0;

    void Start() override;

  protected:
    void OnDragDropStart() override;
    void OnDragDropRelease(platform::SceneObject* surface) override;
};

}  // namespace game
