#pragma once
// The level-up reward of gold and gems; the advert doubles both. The popup pays nothing: its
// opener pays from the close data (the boxed bool "doubled").

#include <memory>

#include "screens/multiplying_money_popup.h"

namespace platform::ui {
class PositionTween;
}

namespace game {

class LvUpMoneyPopup : public MultiplyingMoneyPopup {
  public:
    static constexpr double kAdsMultiplier = 2;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;

    double gold() const { return _popupData ? _popupData->_gold : 0; }
    double gem() const { return _popupData ? _popupData->_gem : 0; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _goldLb;
    platform::Ref<platform::ui::Label> _gemLb;
    platform::Ref<platform::ui::Label> _earnedGoldLb;
    platform::Ref<platform::ui::Label> _earnedGemLb;
    platform::Ref<platform::ui::PositionTween> _moneySpTw;
    platform::Ref<platform::ui::PositionTween> _gemSpTw;

  protected:
    void ShowMultipliedAmounts() override;

  private:
    std::shared_ptr<LvUpPopupData> _popupData;
};

}  // namespace game
