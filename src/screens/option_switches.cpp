/*
 * Keeps the sound and effect toggles in step with preferences stored as "off" flags. The methods
 * are static and hold no state: the flags are fetched through the game manager on each call, so
 * Show and the two Switch methods do nothing when there is no manager. A switch writes the flag
 * first, then redraws the toggle, then passes the change on.
 */
#include "screens/option_switches.h"

#include "core/event_msg.h"
#include "core/game_mgr.h"
#include "platform/ui/toggle.h"
#include "services/sound_mgr.h"
#include "state/etc_info.h"
#include "state/game_info.h"
#include "ui/popup_manager.h"

namespace game {
namespace {

EtcInfo* Preferences() {
    GameMgr* mgr = GameMgr::Instance();
    return mgr ? &mgr->gameInfo().etcInfo() : nullptr;
}

// The toggle follows the preference without reporting a change of its own.
void ShowValue(const platform::Ref<platform::ui::Toggle>& toggle, bool value) {
    if (platform::ui::Toggle* t = toggle.Get()) t->SetValue(value, false);
}

}  // namespace

void OptionSwitches::Show(const platform::Ref<platform::ui::Toggle>& soundToggle,
                          const platform::Ref<platform::ui::Toggle>& effectToggle) {
    if (EtcInfo* etc = Preferences()) {
        ShowValue(soundToggle, !etc->SoundOff());
        ShowValue(effectToggle, !etc->EffectOff());
    }
}

void OptionSwitches::SwitchSound(const platform::Ref<platform::ui::Toggle>& soundToggle) {
    EtcInfo* etc = Preferences();
    if (!etc) return;
    etc->SetSoundOff(!etc->SoundOff());
    // Read back after the write, so the toggle and the sound manager both follow the stored flag.
    // With SoundOff false before the tap, off becomes true and the toggle shows false.
    const bool off = etc->SoundOff();
    ShowValue(soundToggle, !off);
    if (SoundMgr* sound = SoundMgr::Instance()) {
        sound->SetBgm(off);
        sound->SetSe(off);
    }
}

void OptionSwitches::SwitchEffect(const platform::Ref<platform::ui::Toggle>& effectToggle) {
    EtcInfo* etc = Preferences();
    if (!etc) return;
    etc->SetEffectOff(!etc->EffectOff());
    ShowValue(effectToggle, !etc->EffectOff());
    if (GameMgr* mgr = GameMgr::Instance())
        mgr->PushEventMsg(EventMsg(GameEventType::RefreshEffectOnOff, 0, 0));
}

bool OptionSwitches::OtherPopupOpen(int popupIdx) {
    PopupManager* mgr = PopupManager::Instance();
    return mgr && mgr->ExistPopup(popupIdx);
}

}  // namespace game
