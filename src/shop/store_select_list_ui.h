#pragma once
// A row of the store popup's list. The list never holds a row (the store has no content to
// show), so only the buy button's way back to the popup is defined; the condition caption,
// progress text and progress bar of the template have no data behind them.

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class Button;
class Label;
class Slider;
}  // namespace platform::ui

namespace game {

class Popup;

class StoreSelectListUi : public platform::Component {
  public:
    void SetOwner(Popup* owner) { _owner = owner; }
    // Click sound, then the owner's OnSelectItem with this row's object.
    void OnClickBuyBt();

    // Template bindings.
    platform::Ref<platform::ui::Label> _conditionLb;  // would show "condition_{0}"
    platform::Ref<platform::ui::Label> _progressLb;   // would show "{0}/{1}"
    platform::Ref<platform::ui::Slider> _progressSl;
    platform::Ref<platform::ui::Button> _buyBt;

  private:
    platform::Ref<Popup> _owner;
};

}  // namespace game
