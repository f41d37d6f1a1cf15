#pragma once
// Makes the widgets on its object a button: a tap on them runs the click handlers in order.
// A disabled button (SetEnabled(false): the button's own state, the component stays on) draws
// its subtree greyed out and runs no handlers; a tap on it still stops there, so a greyed-out
// button never passes the tap to what lies below (the run's dash area). While the
// pointer holds it down, its subtree is drawn slightly smaller.

#include <functional>

#include "platform/ui/handler_list.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class Button : public UiElement {
  public:
    // Scale of the subtree while pressed.
    float pressScale = 0.94f;

    void AddOnClick(std::function<void()> fn) { onClick_.Add(std::move(fn)); }
    void ClearOnClick() { onClick_.Clear(); }
    size_t clickHandlerCount() const { return onClick_.size(); }

    bool isEnabled() const { return interactive_; }
    // The button's state (grey, no taps); hides Component::SetEnabled on purpose.
    void SetEnabled(bool enabled) { interactive_ = enabled; }

    // What a tap does: runs the handlers when the button is enabled and live. Handlers may
    // destroy the button or change the list; the ones present at the click all run.
    void Click();

    bool isTapHandler() const override { return true; }
    bool handlesTaps() const override { return interactive_ && isActiveAndEnabled(); }
    void OnTap(Vector2) override { Click(); }
    bool greysOut() const override { return !interactive_; }
    float pressedScale() const override { return interactive_ ? pressScale : 1.0f; }

  private:
    HandlerList onClick_;
    bool interactive_ = true;
};

}  // namespace platform::ui
