/*
 * Fills the language list and leaves it in one of two ways: English sets the language and reloads
 * the game scene, while the back arrow and back key close this popup and open the options in its
 * place.
 */
#include "ui/popups/language_popup.h"

#include <string>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "ui/popup_manager.h"
#include "ui/popup_widgets.h"

namespace game {

void LanguagePopup::SetupDialog() {
    Popup::SetupDialog();
    popup_widgets::SetText(_titleLb, ResourceMgr::GetCapt("language"));
    for (size_t i = 0; i < _langLbs.size(); ++i)
        popup_widgets::SetText(_langLbs[i], ResourceMgr::GetCapt("lang_" + std::to_string(i)));
}

void LanguagePopup::OnClickEnBt() {
    // The scene change rebuilds every screen in the new language and closes this popup.
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) return;
    mgr->SetLangType(LangType::En);
    mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
}

void LanguagePopup::OpenOptionPopup() {
    if (PopupManager* mgr = PopupManager::Instance())
        mgr->ShowPopup(PopupType::OptionPopup, PopupBtType::kOk, nullptr, nullptr);
}

void LanguagePopup::OnClickBackArrowBt() {
    // Closing comes first so that the count has dropped when the options popup gets its depth: if
    // this one was alone at 100, the options get 100 again, not 200.
    ProcHide(BtResultType::kOk);
    OpenOptionPopup();
}

void LanguagePopup::OnClickBackBt() {
    ProcHide(BtResultType::kCancel);
    OpenOptionPopup();
}

}  // namespace game
