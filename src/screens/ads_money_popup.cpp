/*
 * Plays a reward's icon flight and turns its end, or an early exit, into a single close. Show
 * keeps the payload, SetupDialog fills the labels and tween targets from it and starts the flight
 * through ProcEarnDisp, and FinishEarnedMoneyTw ends it. _canClose gates the back button, while
 * _closed lets only the first Close reach ProcHide.
 */
#include "screens/ads_money_popup.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "screens/reward_flight.h"
#include "services/sound_mgr.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetActive;
using popup_widgets::SetText;
using reward_flight::AmountText;

void AdsMoneyPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                         int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                         ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    // Kept before the base Show runs, so anything the base calls from there can already read it.
    _popupData = PayloadAs<AdsMoneyPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void AdsMoneyPopup::SetupDialog() {
    Popup::SetupDialog();
    const bool gem = _popupData && _popupData->_type == MoneyType::Gem;
    const std::string icon = gem ? "icon_ticket" : "icon_gold";
    if (platform::ui::SpriteWidget* sp = _iconSp.Get()) sp->SetSpriteName(icon);
    for (const auto& ref : _iconSps) {
        platform::ui::SpriteWidget* sp = ref.Get();
        if (!sp) continue;
        sp->SetSpriteName(icon);
        auto* tw = sp->sceneObject().GetComponent<platform::ui::PositionTween>();
        // Without a payload the tween keeps its own target, the icon is gold and the amount 0.
        if (tw && _popupData) tw->SetTo(_popupData->_targetPos);
    }
    const double money = _popupData ? _popupData->_money : 0;
    SetText(_moneyLb, AmountText(money));
    SetText(_earnedMoneyLb, AmountText(money));
    SetActive(_earnedMoneyUi, false);
    ProcEarnDisp();
}

void AdsMoneyPopup::ProcEarnDisp() {
    SetActive(_closeBt, false);
    platform::SceneObject* ui = _earnedMoneyUi.Get();
    // With no flight object there is no tween whose end could close the popup, so it finishes at
    // once with kOk.
    if (!ui) {
        FinishEarnedMoneyTw();
        return;
    }
    ui->SetActive(true);
    reward_flight::ReplayTweens(*ui);
}

void AdsMoneyPopup::FinishEarnedMoneyTw() {
    SetActive(_earnedMoneyUi, false);
    _canClose = true;
    Close(BtResultType::kOk);
}

void AdsMoneyPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    _canClose = true;
    OnClickBackBt();
}

void AdsMoneyPopup::OnClickBackBt() {
    if (_canClose) Close(BtResultType::kCancel);
}

void AdsMoneyPopup::OnClickDoubleEarnBt() {
    if (_adShowing || _closed) return;
    _adShowing = true;
    SetActive(_doubleEarnBt, false);
    // Rewarded: the flight plays again a moment later; otherwise the popup closes at once.
    reward_flight::ShowVideoFor(
        *this,
        [this](bool rewarded) {
            _adShowing = false;
            if (rewarded) return true;
            // OnClickBackBt does nothing until this is set, so it has to come first.
            _canClose = true;
            OnClickBackBt();
            return false;
        },
        [this](bool) { ProcEarnDisp(); });
}

void AdsMoneyPopup::Close(BtResultType result) {
    // The lobby pays from the callback: one close, one payment.
    if (_closed) return;
    // Set before ProcHide, so a Close reached again from inside it stops at the check above.
    _closed = true;
    ProcHide(result);
}

}  // namespace game
