/*
 * Runs one tween twice: SetupDialog starts the leg from the left edge to the centre, and
 * OnFinishMove, called at the end of each leg, starts the second leg and then closes the popup.
 * _moveOut tells the two calls apart.
 */
#include "ui/popups/msg_sliding_popup.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"

namespace game {

void MsgSlidingPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                           int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                           ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<MsgEffectPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void MsgSlidingPopup::SetupDialog() {
    Popup::SetupDialog();
    platform::ui::Label* label = _contentLb.Get();
    platform::ui::PositionTween* tw = _twPos.Get();
    if (!label || !tw) return;
    platform::Transform& t = label->transform();
    platform::Vector3 start = t.localPosition();
    // Only x is replaced, so the banner keeps the template's height: it travels from -4000 to 0
    // here and from 0 to 4000 on the way out.
    start.x = -kOutsideX;
    t.SetLocalPosition(start);
    platform::Vector3 centre = start;
    centre.x = 0;
    tw->SetFrom(start);
    tw->SetTo(centre);
    tw->ResetToBeginning();
    tw->PlayForward();
}

void MsgSlidingPopup::OnFinishMove() {
    if (_moveOut) {
        ProcHide(BtResultType::kOk);
        return;
    }
    // Set before the null test, so the next call closes the popup even if the label or tween is
    // gone.
    _moveOut = true;
    platform::ui::Label* label = _contentLb.Get();
    platform::ui::PositionTween* tw = _twPos.Get();
    if (!label || !tw) return;
    const platform::Vector3 from = label->transform().localPosition();
    platform::Vector3 to = from;
    to.x = kOutsideX;
    // The rest at the centre is the start delay of the second leg; the first leg does not set one.
    tw->delay = kRestSec;
    tw->SetFrom(from);
    tw->SetTo(to);
    tw->ResetToBeginning();
    tw->PlayForward();
}

void MsgSlidingPopup::OnOkBt() {
    ProcHide(BtResultType::kOk);
}

}  // namespace game
