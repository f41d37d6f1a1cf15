/*
 * Drives the pages before the game scene: Start initialises them and enters the login page, Update
 * forwards each frame to the current page, and MoveNextPageUi switches between them. Update also
 * turns the back key into an exit question.
 */
#include "ui/pre_game_ui_ctrl.h"

#include <string>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/label.h"
#include "ui/popup_manager.h"
#include "util/common_util.h"

namespace game {

void PreGameUiCtrl::Start() {
    for (auto& [type, page] : _pregamePageDict)
        if (PregamePageUi* p = page.Get()) p->Init(*this);
    if (platform::ui::Label* lb = _versionLb.Get()) lb->SetText(platform::Application::version());
    if (!_curActivePageUi) MoveNextPageUi(PregamePageUi::PageUiType::LoginPageUi);
}

void PreGameUiCtrl::Update() {
    if (PregamePageUi* p = _curActivePageUi.Get()) p->UpdateCustom();
    if (!platform::Input::backKeyUp() || platform::sdk::AdScreen::OwnsInput()) return;
    PopupManager* popups = PopupManager::Instance();
    // With a popup open the key is left to it, so repeated presses do not stack exit questions.
    if (!popups || popups->ExistPopup()) return;
    popups->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "",
                         [](BtResultType result, const std::any&) {
                             if (result == BtResultType::kOk) CommonUtil::Exit();
                         });
}

void PreGameUiCtrl::MoveNextPageUi(PregamePageUi::PageUiType nextPageUiType) {
    platform::Ref<PregamePageUi> next;
    // Looked up before the current page is left, so an unknown type or an empty entry changes
    // nothing.
    if (!_pregamePageDict.TryGetValue(nextPageUiType, next) || !next) return;
    if (PregamePageUi* cur = _curActivePageUi.Get()) cur->LeavePage();
    // Set before EnterPage, so a page that moves on from inside its own EnterPage is the one that
    // gets LeavePage.
    _curActivePageUi = next;
    next->EnterPage();
}

void PreGameUiCtrl::GoToInGame(bool) {
    if (GameMgr* mgr = GameMgr::Instance())
        mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
}

}  // namespace game
