/*
 * Looks up a tutorial record by the payload's id, then shows the page it names and its caption.
 * Without a payload or a record the popup still opens, with the template's pages and text
 * unchanged.
 */
#include "ui/popups/tutorial_desc_popup.h"

#include <string>

#include "data/resource_mgr.h"
#include "data/table_load_error.h"
#include "data/tutorial.h"
#include "data/tutorial_loader.h"
#include "platform/app/debug.h"
#include "platform/ui/label.h"
#include "ui/popup_widgets.h"

namespace game {

void TutorialDescPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                             int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                             ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<TutorialPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void TutorialDescPopup::SetupDialog() {
    // Replaces the depth passed to Show, and must come before the base setup for that setup to see
    // it.
    _baseDepth = kTutorialDepth;
    Popup::SetupDialog();
    if (!_popupData) return;
    const Res::Tutorial* record = nullptr;
    // A table that fails to load is logged and then treated like an unknown id: record stays null
    // and the warning below follows.
    try {
        if (ResourceMgr* res = ResourceMgr::Instance())
            record = res->tutorialLoader().GetData(_popupData->_tutorialId);
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("tutorial: ") + e.what());
    }
    if (!record) {
        platform::Debug::LogWarning("tutorial: no tutorial '" + _popupData->_tutorialId + "'");
        return;
    }
    // _activePage counts from 0: with three pages, 1 shows the second and hides the others. A
    // value outside the list hides them all.
    for (size_t i = 0; i < _pages.size(); ++i)
        popup_widgets::SetActive(_pages[i], static_cast<int32_t>(i) == record->_activePage);
    popup_widgets::SetText(_descLb, ResourceMgr::GetCapt(record->_capt));
}

void TutorialDescPopup::OnClickOkBt() {
    ProcHide(BtResultType::kCancel);
}

void TutorialDescPopup::OnClickBackBt() {
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
