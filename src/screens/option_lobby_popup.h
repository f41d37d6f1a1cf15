#pragma once
// The settings popup of the lobby and the race pause button: sound and effect switches, stored
// in the player's preferences. Opening it does not pause the game: in a race it says so
// (caption "option_race_goes_on"), since a pause button that lets the race run on surprises.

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
    // The cloud save (shown only with a server, and not in a race).
    void OnClickCloudBt();

    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _restoreLb;
    platform::Ref<platform::ui::Toggle> _soundToggle;   // on = sound on
    platform::Ref<platform::ui::Toggle> _effectToggle;  // on = effects on
    platform::Ref<platform::SceneObject> _restoreBt;
    // Shown only in a race: the race goes on while the popup is open.
    platform::Ref<platform::ui::Label> _raceNoteLb;
    platform::Ref<platform::SceneObject> _cloudBt;
};

}  // namespace game
