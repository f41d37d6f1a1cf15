#pragma once
// On an anchored UI element: moves it clear of the screen's notch or home bar once, when the
// element is created. Top-anchored elements move down by the top inset, bottom-anchored ones up
// by the bottom inset (window pixels, the anchor converts them at the root's scale); elements
// anchored to a side's middle or the centre stay put. The anchor's own safe-area clearance is
// turned off, or the element would move by the inset twice.
//
// The anchor must be on the object when the patch wakes (a template builds its whole tree first).

#include "platform/scene/component.h"

namespace platform::ui {
class Anchor;
}

namespace game {

class LumoSafeAreaPatch : public platform::Component {
  public:
    void Awake() override;

  private:
    void SetUiAnchorOffset(platform::ui::Anchor& anchor);
};

}  // namespace game
