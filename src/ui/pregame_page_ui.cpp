#include "ui/pregame_page_ui.h"

#include "core/game_mgr_util.h"
#include "platform/scene/scene_object.h"
#include "state/game_info.h"
#include "ui/pre_game_ui_ctrl.h"

namespace game {

void PregamePageUi::Init(PreGameUiCtrl& owner) {
    _owner = &owner;
    sceneObject().SetActive(false);
}

void PregamePageUi::EnterPage() { sceneObject().SetActive(true); }
void PregamePageUi::LeavePage() { sceneObject().SetActive(false); }

void LoginPageUi::EnterPage() {
    PregamePageUi::EnterPage();
    StartRoutine(HandOver());
}

platform::Routine LoginPageUi::HandOver() {
    co_await platform::RealSeconds{0.1f};
    GameMgrUtil::gameInfo().SetGamePageType(GamePageType::Lobby);
    if (_owner) _owner->GoToInGame(false);
}

}  // namespace game
