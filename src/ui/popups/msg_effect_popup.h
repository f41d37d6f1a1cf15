#pragma once
// A notice with a picture: text, an optional sprite and title, one OK button. The quest unlock
// notice opens it with the back key off.

#include <memory>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class MsgEffectPopup : public Popup {
  public:
    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;
    void OnOkBt();

    platform::Ref<platform::ui::Label> _titleLb;  // optional in a template
    platform::Ref<platform::ui::Label> _contentLb;
    platform::Ref<platform::ui::SpriteWidget> _contentSp;

  protected:
    std::shared_ptr<MsgEffectPopupData> _popupData;
};

}  // namespace game
