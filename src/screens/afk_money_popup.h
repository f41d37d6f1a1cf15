#pragma once
// Away earnings on return: the gold earned while the app was closed; the advert triples it.
// This popup pays, once, when the coin flight ends (a force-closed one pays nothing).

#include <memory>
#include <string>

#include "screens/multiplying_money_popup.h"

namespace platform::ui {
class PositionTween;
}

namespace game {

class AfkMoneyPopup : public MultiplyingMoneyPopup {
  public:
    static constexpr double kAdsMultiplier = 3;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;

    double money() const { return _popupData ? _popupData->_money : 0; }

    // "Away 3 h 12 m" (captions "afk_away", "afk_time_h_m", "afk_time_m"), whole minutes,
    // truncated; past the counted limit, "afk_away_max" adds how much of it was counted.
    // Empty when the time is not known.
    static std::string AwayText(double awaySec, double countedSec);

    // Template wiring.
    platform::Ref<platform::ui::Label> _awayLb;
    platform::Ref<platform::ui::Label> _moneyLb;
    platform::Ref<platform::ui::Label> _earnedMoneyLb;
    platform::Ref<platform::ui::PositionTween> _earnedMoneySp;

  protected:
    void ShowMultipliedAmounts() override;
    void OnFlightEnded() override;

  private:
    std::shared_ptr<AdsMoneyPopupData> _popupData;
};

}  // namespace game
