#pragma once
// A result popup of the popup table that no flow of the game opens: a score, the coins of the
// run, a continue button, a home button that shows after a second, and an advert that doubles
// the coins. Leaving through home or the advert counts the play (an interstitial may show) and
// then asks for the lobby on the event bus.

#include <memory>

#include "core/const_helper.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "ui/popup.h"

namespace platform {
class SceneObject;
namespace ui {
class Button;
class Label;
class Slider;
}  // namespace ui
}  // namespace platform

namespace game {

class GameResultPopup : public Popup {
  public:
    static constexpr float kHomeBtDelaySec = 1;
    static constexpr float kCountWaitSec = 1;
    static constexpr std::string_view kShowHomeBt = "ShowHomeBt";

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void Update() override;

    // Template-bound handlers.
    void OnClickContinue();
    void OnClickDoubleEarn();
    void OnClickHome();

    // The coin label shows `value` at the next frame.
    void RefreshLvCoin(int32_t value) { _refreshLvCoin = value; }
    bool isDouble() const { return _isDouble; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _scoreLb;
    platform::Ref<platform::ui::Label> _scoreTitleLb;
    platform::Ref<platform::ui::Label> _continueLb;
    platform::Ref<platform::ui::Label> _lvCoinLb;
    platform::Ref<platform::ui::Label> _earnedLvCoinLb;
    platform::Ref<platform::ui::Label> _topScoreLb;
    platform::Ref<platform::ui::Slider> _timeSl;
    platform::Ref<platform::SceneObject> _homeBt;
    platform::Ref<platform::SceneObject> _enrnedLvCoinGo;  // spelled as the template names it
    platform::Ref<platform::ui::Button> _continueBt;
    platform::Ref<platform::ui::Button> _doubleEarnBt;

  private:
    void StartMoneyCount();
    platform::Routine MoneyCount();

    bool _isDouble = false;
    std::shared_ptr<IntPopupData> _popupData;
    int32_t _refreshLvCoin = ConstHelper::kInvalidValue;
    bool _counting = false;
};

}  // namespace game
