#pragma once
// What both option popups do with their switches: the preference is inverted and saved with the
// player state, the toggle shows the new value, and the sound manager or the bus is told.
//
// A switch shows the feature's state (on = sound or effects on), as players read a lit switch;
// the saved preferences keep their "off" meaning.

#include "platform/scene/object.h"

namespace platform::ui {
class Toggle;
}

namespace game {

class OptionSwitches {
  public:
    // The toggles as the preferences stand.
    static void Show(const platform::Ref<platform::ui::Toggle>& soundToggle,
                     const platform::Ref<platform::ui::Toggle>& effectToggle);
    // Inverts SoundOff; music and effects are muted together.
    static void SwitchSound(const platform::Ref<platform::ui::Toggle>& soundToggle);
    // Inverts EffectOff and pushes RefreshEffectOnOff.
    static void SwitchEffect(const platform::Ref<platform::ui::Toggle>& effectToggle);
    // Closing by the back key is only for the popup on its own.
    static bool OtherPopupOpen(int popupIdx);
};

}  // namespace game
