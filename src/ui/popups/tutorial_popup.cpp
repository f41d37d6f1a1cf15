/*
 * Repeats a hand movement in a loop: the tween's end calls FinishedTw, which schedules MoveHand,
 * which restarts the tween. Closing the popup breaks the loop.
 */
#include "ui/popups/tutorial_popup.h"

#include "platform/ui/position_tween.h"

namespace game {

void TutorialPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                         int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                         ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<TutorialPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void TutorialPopup::SetupDialog() {
    _baseDepth = kTutorialDepth;
    Popup::SetupDialog();
}

void TutorialPopup::FinishedTw() {
    // The name is the key OnClickOkBt cancels by, so the two strings must stay the same.
    Invoke("MoveHand", kHandPauseSec, [this] { MoveHand(); });
}

void TutorialPopup::MoveHand() {
    if (auto* tw = _posTw.Get()) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

void TutorialPopup::OnClickOkBt() {
    // A move still waiting out its pause is dropped before the popup closes.
    CancelInvoke("MoveHand");
    ProcHide(BtResultType::kCancel);
}

void TutorialPopup::OnClickBackBt() {
    OnClickOkBt();
}

}  // namespace game
