#pragma once
// A countdown of whole seconds over a coloured sprite, with a fill that empties once a second;
// it closes itself with kOk when the time is up. Its per-frame step is the timer, so the back
// key is ignored.

#include <cstdint>
#include <memory>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class TimerPopup : public Popup {
  public:
    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void Update() override;

    float timer() const { return _timer; }
    bool ended() const { return _ended; }

    platform::Ref<platform::ui::Label> _timerLb;
    platform::Ref<platform::ui::SpriteWidget> _timerSp;  // filled
    platform::Ref<platform::ui::SpriteWidget> _backgroundSp;
    platform::Ref<platform::ui::SpriteWidget> _colorSp;
    int32_t _contineTimerSec = 3;

  protected:
    void TimerStep();

    std::shared_ptr<ColorPopupData> _popupData;
    float _timer = 0;
    float _secondTimer = 0;
    bool _ended = false;
};

}  // namespace game
