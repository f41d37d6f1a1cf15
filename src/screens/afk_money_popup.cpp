/*
 * Shows what was earned while away and adds it to the inventory when the flight ends. The
 * multiplying base popup runs the advert and the flight, and calls back here to show the raised
 * amount and to pay. Shown and paid amounts are both worked out from money(), so they must use the
 * same multiplier.
 */
#include "screens/afk_money_popup.h"

#include <cmath>
#include <cstdint>

#include "core/game_mgr_util.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "screens/reward_flight.h"
#include "state/game_info.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using popup_widgets::SetText;
using reward_flight::AmountText;

void AfkMoneyPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                         int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                         ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<AdsMoneyPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void AfkMoneyPopup::SetupDialog() {
    MultiplyingMoneyPopup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("welcome_back"));
    const std::string away = AwayText(_popupData ? _popupData->_awaySec : 0, GameInfo::kMaxAfkSec);
    SetText(_awayLb, away);
    // A missing payload counts as 0 seconds, which gives an empty text and hides the label.
    popup_widgets::SetActive(_awayLb, !away.empty());
    SetText(_moneyLb, AmountText(money()));
    SetText(_earnedMoneyLb, AmountText(money()));
    if (platform::ui::PositionTween* tw = _earnedMoneySp.Get(); tw && _popupData)
        tw->SetTo(_popupData->_targetPos);
}

namespace {

// Whole minutes, the rest dropped: 11579 s gives 192 minutes, shown as 3 h 12 m. Under an hour
// only the minutes caption is used, and under a minute it shows 0.
std::string Duration(double sec) {
    const int64_t minutes = static_cast<int64_t>(sec / 60);
    const int64_t h = minutes / 60, m = minutes % 60;
    if (h == 0) return FormatText(ResourceMgr::GetCapt("afk_time_m"), m);
    return FormatText(ResourceMgr::GetCapt("afk_time_h_m"), h, m);
}

}  // namespace

std::string AfkMoneyPopup::AwayText(double awaySec, double countedSec) {
    // Written as a negation so that NaN is refused too; infinity must not reach the integer cast
    // in Duration.
    if (!(awaySec > 0) || !std::isfinite(awaySec)) return {};
    if (awaySec > countedSec)
        return FormatText(ResourceMgr::GetCapt("afk_away_max"), Duration(awaySec),
                          Duration(countedSec));
    return FormatText(ResourceMgr::GetCapt("afk_away"), Duration(awaySec));
}

void AfkMoneyPopup::ShowMultipliedAmounts() {
    SetText(_earnedMoneyLb, AmountText(kAdsMultiplier * money()));
}

void AfkMoneyPopup::OnFlightEnded() {
    // _earnedDouble picks the factor kAdsMultiplier, which is 3: 500 gold pays 1500 with it and
    // 500 without.
    const double amount = _earnedDouble ? kAdsMultiplier * money() : money();
    GameMgrUtil::gameInfo().invenInfo().AddMoney(MoneyType::Gold, amount);
}

}  // namespace game
