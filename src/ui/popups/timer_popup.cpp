/*
 * Counts down two clocks by frame time: _timer holds the seconds left and decides the end, while
 * _secondTimer drives the fill and restarts at 1. SetupDialog sets both and runs the first step,
 * then Update repeats it each frame until _ended.
 */
#include "ui/popups/timer_popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/time/time.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"

namespace game {

void TimerPopup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx,
                      int32_t myPopupCnt, const std::shared_ptr<PopupData>& popupData,
                      ManagerFinishCallback finishCb, PopupFinishCallback closeFinishCb) {
    _popupData = PayloadAs<ColorPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, popupData, std::move(finishCb),
                std::move(closeFinishCb));
}

void TimerPopup::SetupDialog() {
    Popup::SetupDialog();
    if (_popupData) {
        if (auto* sp = _colorSp.Get()) {
            sp->SetColor(_popupData->_value);
            sp->SetSpriteName(_popupData->_spName);
        }
        if (auto* sp = _backgroundSp.Get()) sp->SetColor(_popupData->_value);
    }
    _secondTimer = 1;
    _timer = static_cast<float>(_contineTimerSec);
    TimerStep();
}

void TimerPopup::Update() {
    TimerStep();
}

void TimerPopup::TimerStep() {
    if (_ended) return;
    const float dt = platform::Time::deltaTime();
    // A long frame stops at 0 instead of going negative. _contineTimerSec must not be negative, as
    // clamp needs its low bound no higher than its high one.
    _timer = std::clamp(_timer - dt, 0.0f, static_cast<float>(_contineTimerSec));
    _secondTimer = std::clamp(_secondTimer - dt, 0.0f, 1.0f);
    if (auto* sp = _timerSp.Get()) sp->SetFillAmount(_secondTimer);
    // Rewound after the fill is drawn, so the empty state is seen for one step.
    if (_secondTimer <= 0) _secondTimer = 1;
    // Rounding up keeps a started second on show: 2.1 reads 3, 2.0 reads 2, and 0 appears only at
    // the end.
    if (auto* lb = _timerLb.Get()) lb->SetText(std::to_string(static_cast<int>(std::ceil(_timer))));
    if (_timer <= 0) {
        // Keeps later Update calls from closing the popup a second time.
        _ended = true;
        ProcHide(BtResultType::kOk);
    }
}

}  // namespace game
