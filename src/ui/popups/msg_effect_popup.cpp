/*
 * Fills a notice from its payload and closes it with kOk from the button or kCancel from the back
 * key. Show keeps the typed payload, SetupDialog turns it into text, sprite and title, and the
 * back key handler reads its flag.
 */
#include "ui/popups/msg_effect_popup.h"

#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;
using popup_widgets::SetText;

// The payload is stored before the base call, so it is in place for whatever that call starts.
void MsgEffectPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                          int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                          ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<MsgEffectPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void MsgEffectPopup::SetupDialog() {
    Popup::SetupDialog();
    const MsgEffectPopupData* d = _popupData.get();
    if (d) SetText(_contentLb, d->_content);
    // An empty name, or no payload at all, hides the sprite; the title below follows the same
    // rule.
    const bool withSprite = d && !d->_spriteName.empty();
    SetActive(_contentSp, withSprite);
    if (auto* sp = _contentSp.Get(); sp && withSprite) sp->SetSpriteName(d->_spriteName);
    const bool withTitle = d && !d->_titleCapt.empty();
    SetActive(_titleLb, withTitle);
    if (withTitle) SetText(_titleLb, ResourceMgr::GetCapt(d->_titleCapt));
}

void MsgEffectPopup::OnOkBt() {
    ProcHide(BtResultType::kOk);
}

void MsgEffectPopup::OnClickBackBt() {
    if (_popupData && _popupData->_disableBackBt) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
