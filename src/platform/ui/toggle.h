#pragma once
// An on/off switch on a widget's object: a tap flips it. Its checkmark (a sprite widget, usually
// a child) is drawn only while it is on. Toggles with the same non-zero group form a radio set:
// turning one on turns the others of the group off, and a tap does not turn the current one off.

#include <functional>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class SpriteWidget;

class Toggle : public UiElement {
  public:
    std::vector<std::function<void(bool)>> onChange;
    int group = 0;

    bool value() const { return value_; }
    // Handlers run only when the value changes and `notify` is set.
    void SetValue(bool value, bool notify = true);
    void AddOnChange(std::function<void(bool)> fn) { onChange.push_back(std::move(fn)); }
    void ClearOnChange() { onChange.clear(); }

    void SetCheckmark(SpriteWidget* checkmark);
    SpriteWidget* checkmark() const;

    bool isTapHandler() const override { return true; }
    bool handlesTaps() const override { return isActiveAndEnabled(); }
    void OnTap(Vector2) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowCheckmark();

    bool value_ = false;
    Ref<SpriteWidget> checkmark_;
};

}  // namespace platform::ui
