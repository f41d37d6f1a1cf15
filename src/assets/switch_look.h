#pragma once
// How a settings switch reads its state at a glance: a knob that sits right while the switch is
// on and left while it is off, over a lit or dark track, with the word of the state (captions
// "option_on" / "option_off") on the free side. It follows the toggle's value every frame, since
// the popups set the value without notifying (the preference decides it).

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class Label;
class Toggle;
}  // namespace platform::ui

namespace assets {

class SwitchLook : public platform::Component {
  public:
    platform::Ref<platform::ui::Toggle> toggle;
    platform::Ref<platform::SceneObject> knob;
    platform::Ref<platform::ui::Label> stateLb;
    float knobTravel = 47;  // the knob's x either side of the track's centre
    float wordOffset = 26;  // the word's x, on the side the knob leaves free

    void Start() override;
    void LateUpdate() override;

  private:
    void Show(bool on);
    int shown_ = -1;  // the value last shown: -1 none, 0 off, 1 on
};

}  // namespace assets
