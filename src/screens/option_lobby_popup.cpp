/*
 * Sets up the settings popup for the lobby or a race and handles its buttons. SetupDialog reads
 * the page type once to choose the race note or the cloud button, and OptionSwitches does the work
 * behind both toggles.
 */
#include "screens/option_lobby_popup.h"

#include "core/contents_util.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "screens/option_switches.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "ui/popup_widgets.h"

namespace game {

void OptionLobbyPopup::SetupDialog() {
    Popup::SetupDialog();
    popup_widgets::SetText(_nameLb, ResourceMgr::GetCapt("setting"));
    popup_widgets::SetText(_restoreLb, ResourceMgr::GetCapt("iap_restore"));
    // Hidden at every set-up, whatever state the template gives it.
    popup_widgets::SetActive(_restoreBt, false);
    OptionSwitches::Show(_soundToggle, _effectToggle);
    const bool inRace = GameMgrUtil::gameInfo().gamePageType() == GamePageType::Stage;
    popup_widgets::SetText(_raceNoteLb,
                           inRace ? ResourceMgr::GetCapt("option_race_goes_on") : std::string());
    popup_widgets::SetActive(_raceNoteLb, inRace);
    const GameMgr* mgr = GameMgr::InstanceIfExists();
    // The manager is tested before its server is asked for, so without a manager the button is
    // simply hidden.
    popup_widgets::SetActive(_cloudBt, !inRace && mgr && mgr->vantaCtrl().server());
}

void OptionLobbyPopup::OnClickCloudBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::CloudPopup, PopupBtType::kOk, nullptr, nullptr);
}

void OptionLobbyPopup::Hide() {
    Popup::Hide();
}

// The click comes after the switch, so switching the sound off is silent.
void OptionLobbyPopup::OnClickSoundBt() {
    OptionSwitches::SwitchSound(_soundToggle);
    SoundMgr::PlayClickSound();
}

void OptionLobbyPopup::OnClickEffectBt() {
    OptionSwitches::SwitchEffect(_effectToggle);
    SoundMgr::PlayClickSound();
}

void OptionLobbyPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void OptionLobbyPopup::OnClickBackBt() {
    // Back is ignored while another popup is open, such as the cloud popup opened from here.
    // Otherwise back closes with kCancel, where the close button gives kOk.
    if (OptionSwitches::OtherPopupOpen(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
