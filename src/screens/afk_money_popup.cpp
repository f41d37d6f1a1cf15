#include "screens/afk_money_popup.h"

#include "core/game_mgr_util.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "screens/reward_flight.h"
#include "state/game_info.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetText;
using reward_flight::AmountText;

void AfkMoneyPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
                         const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
                         PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<AdsMoneyPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void AfkMoneyPopup::SetupDialog() {
    MultiplyingMoneyPopup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("welcome_back"));
    SetText(_moneyLb, AmountText(money()));
    SetText(_earnedMoneyLb, AmountText(money()));
    if (platform::ui::PositionTween* tw = _earnedMoneySp.Get(); tw && _popupData) tw->SetTo(_popupData->_targetPos);
}

void AfkMoneyPopup::ShowMultipliedAmounts() { SetText(_earnedMoneyLb, AmountText(kAdsMultiplier * money())); }

void AfkMoneyPopup::OnFlightEnded() {
    const double amount = _earnedDouble ? kAdsMultiplier * money() : money();
    GameMgrUtil::gameInfo().invenInfo().AddMoney(MoneyType::Gold, amount);
}

}  // namespace game
