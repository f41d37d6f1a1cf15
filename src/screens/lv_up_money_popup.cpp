/*
 * Fills the level-up popup from its payload and aims the two icon flights, leaving the flow of
 * advert, flight and close to MultiplyingMoneyPopup.
 */
#include "screens/lv_up_money_popup.h"

#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "screens/reward_flight.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetText;
using reward_flight::AmountText;

void LvUpMoneyPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                          int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                          ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    // Kept before the base call so that the amounts are there when SetupDialog reads them. Without
    // a payload, both count as 0.
    _popupData = PayloadAs<LvUpPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void LvUpMoneyPopup::SetupDialog() {
    MultiplyingMoneyPopup::SetupDialog();
    SetText(_goldLb, AmountText(gold()));
    SetText(_earnedGoldLb, AmountText(gold()));
    SetText(_gemLb, AmountText(gem()));
    SetText(_earnedGemLb, AmountText(gem()));
    if (!_popupData) return;
    if (platform::ui::PositionTween* tw = _moneySpTw.Get()) tw->SetTo(_popupData->_goldPos);
    if (platform::ui::PositionTween* tw = _gemSpTw.Get()) tw->SetTo(_popupData->_gemPos);
}

// Runs before the flight of a rewarded advert. 500 gold flies as 1000, while the offer labels keep
// 500.
void LvUpMoneyPopup::ShowMultipliedAmounts() {
    SetText(_earnedGoldLb, AmountText(kAdsMultiplier * gold()));
    SetText(_earnedGemLb, AmountText(kAdsMultiplier * gem()));
}

}  // namespace game
