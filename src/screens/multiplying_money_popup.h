#pragma once
// The pattern of the two reward popups whose advert multiplies the reward (away earnings,
// level-up reward). They close with kOk and the boxed bool "the advert reward applied".
//
// offer (amounts, close and advert buttons)
//   -> closed by the player (close button or back key): the base amount flies
//   -> advert requested: buttons gone, back key ignored -> answered after kAdAnswerDelaySec of
//      platform time: the multiplied (rewarded) or the base amount flies
//   -> the template's flight ends (FinishEarnedMoneyTw): OnFlightEnded, closed.
// The flight starts once and the popup closes once, whatever the player presses meanwhile.
//
// The advert button is shown only with a network connection (decided at set-up) and, while
// shown, is enabled only when a rewarded advert is ready.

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

class MultiplyingMoneyPopup : public Popup {
  public:
    static constexpr float kAdAnswerDelaySec = reward_flight::kAdAnswerDelaySec;
    static constexpr float kFlightBgAlpha = 0.5f;

    void SetupDialog() override;
    void Update() override;
    void OnClickBackBt() override;

    // Template-bound handlers.
    void OnClickCloseBt();
    void OnClickDoubleEarnBt();
    // The end of the icon flight.
    void FinishEarnedMoneyTw();

    bool canClose() const { return _canClose; }
    bool adShowing() const { return _adShowing; }
    bool earnedDouble() const { return _earnedDouble; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _titleLb;
    platform::Ref<platform::SceneObject> _earnedMoneyUi;
    platform::Ref<platform::SceneObject> _closeBt;
    platform::Ref<platform::ui::Button> _doubleEarnBt;
    platform::Ref<platform::ui::SpriteWidget> _bgSp;

  protected:
    // The earned labels show the multiplied amounts.
    virtual void ShowMultipliedAmounts() = 0;
    // The flight has ended, just before the close.
    virtual void OnFlightEnded() {}

    void ProcEarnDisp();
    void ProcDoubleEarnDisp();

    bool _canClose = false;
    bool _adShowing = false;
    bool _earnedDouble = false;

  private:
    bool _closed = false;
};

}  // namespace game
