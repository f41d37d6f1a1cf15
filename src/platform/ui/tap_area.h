#pragma once
// An invisible widget that takes taps over its rectangle (a full-screen dash area, a popup's
// background that swallows taps).

#include <functional>

#include "platform/ui/handler_list.h"
#include "platform/ui/widget.h"

namespace platform::ui {

class TapArea : public Widget {
  public:
    void AddOnClick(std::function<void()> fn) { onClick_.Add(std::move(fn)); }
    void ClearOnClick() { onClick_.Clear(); }
    size_t clickHandlerCount() const { return onClick_.size(); }
    // What a tap does: runs the handlers when live.
    void Click();

    bool isTapHandler() const override { return true; }
    bool handlesTaps() const override { return isActiveAndEnabled(); }
    void OnTap(Vector2) override { Click(); }

  private:
    HandlerList onClick_;
};

}  // namespace platform::ui
