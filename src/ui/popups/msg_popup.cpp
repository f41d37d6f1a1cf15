/*
 * Show keeps the payload, SetupDialog applies its text and hides the button rows the dialog type
 * does not use, and the click handlers report the answer through ProcHide. The back key counts as
 * cancel unless the payload turns it off.
 */
#include "ui/popups/msg_popup.h"

#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "services/sound_mgr.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;
using popup_widgets::SetText;

void MsgPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
                    const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
                    PopupFinishCallback closeFinishCb) {
    _msgPopupData = PayloadAs<MsgPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void MsgPopup::SetupDialog() {
    Popup::SetupDialog();
    // Without its payload the popup shows the template's text and no title.
    if (_msgPopupData) SetText(_contentLb, _msgPopupData->_content);
    SetActive(_titleLb, _msgPopupData && !_msgPopupData->_titleCapt.empty());
    // The cases hide rows and never show one, so the template must have both rows active. kOk, for
    // instance, leaves _okUi as it was and hides _okCancelUi.
    switch (_dialogType) {
        case PopupBtType::kOkCancel:
            SetActive(_okUi, false);
            SetText(_okCancelLb[0], ResourceMgr::GetCapt("ok"));
            SetText(_okCancelLb[1], ResourceMgr::GetCapt("cancel"));
            break;
        case PopupBtType::kOk:
            SetActive(_okCancelUi, false);
            SetText(_okLb, ResourceMgr::GetCapt("ok"));
            break;
        case PopupBtType::kNoBtn:
            SetActive(_okUi, false);
            SetActive(_okCancelUi, false);
            break;
        case PopupBtType::kInvalidDialogType:
            break;
    }
}

void MsgPopup::OnClickOk() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void MsgPopup::OnClickBackground() {
    if (_dialogType == PopupBtType::kOk) OnClickOk();
}

void MsgPopup::OnClickCancel() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kCancel);
}

// A notice with a single OK button also reports kCancel here, so its callback can receive either
// result.
void MsgPopup::OnClickBackBt() {
    if (_msgPopupData && _msgPopupData->_disableBackBt) return;
    ProcHide(BtResultType::kCancel);
}

// Changes the label alone: the payload keeps the first text, and running SetupDialog again would
// bring that back.
void MsgPopup::ChangeMsg(const std::string& msg) {
    SetText(_contentLb, msg);
}

}  // namespace game
