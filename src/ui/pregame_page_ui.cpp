/*
 * Switches page objects on and off, and times the login page's hand-over to the game. EnterPage
 * stamps the time and starts the HandOver routine; UpdateCustom moves the bar from the same stamp
 * while that routine waits.
 */
#include "ui/pregame_page_ui.h"

#include <algorithm>

#include "core/game_mgr_util.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "state/game_info.h"
#include "ui/pre_game_ui_ctrl.h"

namespace game {

void PregamePageUi::Init(PreGameUiCtrl& owner) {
    _owner = &owner;
    sceneObject().SetActive(false);
}

void PregamePageUi::EnterPage() {
    sceneObject().SetActive(true);
}
void PregamePageUi::LeavePage() {
    sceneObject().SetActive(false);
}

void LoginPageUi::EnterPage() {
    PregamePageUi::EnterPage();
    _enteredAt = platform::Time::unscaledTime();
    _handedOver = false;
    ShowProgress(0);
    StartRoutine(HandOver());
}

void LoginPageUi::UpdateCustom() {
    // Keeps the full bar that HandOver set.
    if (_handedOver) return;
    // 0.05 s after entry gives 0.05 / 0.1, half a bar.
    ShowProgress(static_cast<float>((platform::Time::unscaledTime() - _enteredAt) / kHandOverSec));
}

void LoginPageUi::ShowProgress(float progress) {
    if (platform::ui::Slider* sl = _loadingSl.Get()) sl->SetValue(std::clamp(progress, 0.0f, 1.0f));
}

platform::Routine LoginPageUi::HandOver() {
    co_await platform::RealSeconds{kHandOverSec};
    _handedOver = true;
    ShowProgress(1);
    GameMgrUtil::gameInfo().SetGamePageType(GamePageType::Lobby);
    // Null until Init has run; the bar then fills but no scene change follows.
    if (_owner) _owner->GoToInGame(false);
}

}  // namespace game
