#pragma once
// The pause options: the same switches as the lobby's settings plus restart, home and play.
// Only the language popup's back actions open it.

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class Toggle;
}  // namespace platform::ui

namespace game {

class OptionPopup : public Popup {
  public:
    void SetupDialog() override;
    // Only when no other popup is open.
    void OnClickBackBt() override;
    void Hide() override;

    void OnClickSoundBt();
    void OnClickEffectBt();
    void OnClickRestartBt();
    void OnClickHomeBt();
    void OnClickPlayBt();
    void OnClickCloseBt();

    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Toggle> _soundToggle;   // on = sound on
    platform::Ref<platform::ui::Toggle> _effectToggle;  // on = effects on
};

}  // namespace game
