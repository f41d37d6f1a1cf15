/*
 * Runs the pause popup, whose buttons either just close it or also send the game on to a restart
 * or the lobby. Those two close first and then go through ContinueWith, which posts the event once
 * the play count step calls back.
 */
#include "screens/option_popup.h"

#include "core/event_msg.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "screens/option_switches.h"
#include "services/sound_mgr.h"
#include "state/battle_info.h"
#include "state/game_info.h"
#include "ui/popup_widgets.h"

namespace game {
namespace {

// The popup is gone by the time an interstitial advert ends, so the follow-up holds nothing of it.
void ContinueWith(GameEventType evt) {
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) return;
    // The event type is copied and the manager looked up again, since the callback may run much
    // later.
    mgr->gameInfo().battleInfo().ProcessPlayCountAndTime([evt] {
        if (GameMgr* m = GameMgr::Instance()) m->PushEventMsg(EventMsg(evt, 0, 0));
    });
}

}  // namespace

void OptionPopup::SetupDialog() {
    Popup::SetupDialog();
    popup_widgets::SetText(_nameLb, ResourceMgr::GetCapt("pause"));
    OptionSwitches::Show(_soundToggle, _effectToggle);
}

void OptionPopup::Hide() {
    Popup::Hide();
}

void OptionPopup::OnClickSoundBt() {
    // Clicks before switching, so the old sound setting decides whether the click is heard, the
    // reverse of the lobby popup.
    SoundMgr::PlayClickSound();
    OptionSwitches::SwitchSound(_soundToggle);
}

void OptionPopup::OnClickEffectBt() {
    SoundMgr::PlayClickSound();
    OptionSwitches::SwitchEffect(_effectToggle);
}

void OptionPopup::OnClickRestartBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
    ContinueWith(GameEventType::Restart);
}

void OptionPopup::OnClickHomeBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
    ContinueWith(GameEventType::GoToLobby);
}

void OptionPopup::OnClickPlayBt() {
    SoundMgr::PlayClickSound();
    // Closes without posting an event.
    ProcHide(BtResultType::kCancel);
}

void OptionPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kCancel);
}

void OptionPopup::OnClickBackBt() {
    // While another popup is open, back leaves this one as it is.
    if (OptionSwitches::OtherPopupOpen(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
