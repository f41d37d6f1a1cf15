#pragma once
// A banner that slides in from the left, rests half a second at the centre, slides out to the
// right and closes itself with kOk. The back key is ignored.

#include <memory>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class PositionTween;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class MsgSlidingPopup : public Popup {
  public:
    static constexpr float kOutsideX = 4000;
    static constexpr float kRestSec = 0.5f;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnOkBt();
    // Called by the template when _twPos ends.
    void OnFinishMove();

    bool moveOut() const { return _moveOut; }

    platform::Ref<platform::ui::Label> _contentLb;
    platform::Ref<platform::ui::SpriteWidget> _contentSp;
    platform::Ref<platform::ui::PositionTween> _twPos;

  protected:
    std::shared_ptr<MsgEffectPopupData> _popupData;  // kept, not read: the text is the template's
    bool _moveOut = false;
};

}  // namespace game
