#pragma once
// An invisible widget that takes taps over its rectangle (a full-screen dash area, a popup's
// background that swallows taps).

#include <functional>
#include <vector>

#include "platform/ui/widget.h"

namespace platform::ui {

class TapArea : public Widget {
public:
    std::vector<std::function<void()>> onClick;

    void AddOnClick(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void ClearOnClick() { onClick.clear(); }
    // What a tap does: runs the handlers when live.
    void Click();

    bool isTapHandler() const override { return true; }
    bool handlesTaps() const override { return isActiveAndEnabled(); }
    void OnTap(Vector2) override { Click(); }
};

}  // namespace platform::ui
