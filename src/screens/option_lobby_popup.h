#pragma once
// The settings popup of the lobby and the race pause button: sound and effect switches, stored
// in the player's preferences. Opening it does not pause the game.

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class Toggle;
}  // namespace platform::ui

namespace game {

class OptionLobbyPopup : public Popup {
public:
    void SetupDialog() override;
    // Only when no other popup is open.
    void OnClickBackBt() override;
    void Hide() override;

    void OnClickSoundBt();
    void OnClickEffectBt();
    void OnClickCloseBt();

    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _restoreLb;
    platform::Ref<platform::ui::Toggle> _soundToggle;  // on = sound off
    platform::Ref<platform::ui::Toggle> _effectToggle;  // on = effects off
    platform::Ref<platform::SceneObject> _restoreBt;
};

}  // namespace game
