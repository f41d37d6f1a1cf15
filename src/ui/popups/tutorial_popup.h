#pragma once
// A pointing hand above every ordinary popup that moves again and again until the player
// closes it (OK or back key, both kCancel).

#include <memory>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class PositionTween;
}

namespace game {

class TutorialPopup : public Popup {
  public:
    static constexpr int32_t kTutorialDepth = 1000;
    static constexpr float kHandPauseSec = 0.5f;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;
    void OnClickOkBt();
    // Called when the hand tween ends: the hand moves again after a pause.
    void FinishedTw();

    platform::Ref<platform::ui::PositionTween> _posTw;

  protected:
    void MoveHand();

    std::shared_ptr<TutorialPopupData> _popupData;  // kept, not read
};

}  // namespace game
