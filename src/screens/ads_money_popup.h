#pragma once
// The gold or gem reward of an advert watched from the lobby: the icons fly to the counter as
// soon as the popup opens, and the popup closes with kOk (flight ended) or kCancel (closed
// early), never with data. It pays nothing: the lobby pays the amount from its callback,
// whatever the result. The amount is never multiplied.

#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "screens/reward_flight.h"
#include "ui/popup.h"

namespace platform {
class SceneObject;
namespace ui {
class Button;
class Label;
class SpriteWidget;
}  // namespace ui
}  // namespace platform

namespace game {

class AdsMoneyPopup : public Popup {
  public:
    static constexpr float kAdAnswerDelaySec = reward_flight::kAdAnswerDelaySec;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;

    // Template-bound handlers.
    void OnClickCloseBt();
    // Reachable only from a template that shows the advert button.
    void OnClickDoubleEarnBt();
    void FinishEarnedMoneyTw();

    bool canClose() const { return _canClose; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _titleLb;
    platform::Ref<platform::SceneObject> _earnedMoneyUi;
    platform::Ref<platform::SceneObject> _closeBt;
    platform::Ref<platform::ui::Button> _doubleEarnBt;
    platform::Ref<platform::ui::SpriteWidget> _bgSp;
    platform::Ref<platform::ui::Label> _moneyLb;
    platform::Ref<platform::ui::Label> _earnedMoneyLb;
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    // The flying icons, each with a position tween on its object.
    std::vector<platform::Ref<platform::ui::SpriteWidget>> _iconSps;

  private:
    void ProcEarnDisp();
    void Close(BtResultType result);

    std::shared_ptr<AdsMoneyPopupData> _popupData;
    bool _canClose = false;
    bool _adShowing = false;
    bool _closed = false;
};

}  // namespace game
