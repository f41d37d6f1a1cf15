#pragma once
// Away earnings on return: the gold earned while the app was closed; the advert triples it.
// This popup pays, once, when the coin flight ends (a force-closed one pays nothing).

#include <memory>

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

    // Template wiring.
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
