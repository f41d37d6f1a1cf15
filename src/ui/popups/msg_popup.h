#pragma once
// The message box behind PopupManager::ShowMsgPopup: a text, an optional title and one of three
// button rows (none, OK, OK and cancel).

#include <array>
#include <memory>
#include <string>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
}

namespace game {

class MsgPopup : public Popup {
  public:
    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;

    void OnClickOk();
    void OnClickCancel();
    // A tap on the message anywhere but its buttons: a notice with the single OK button (kOk)
    // closes as its OK does, since it only informs (the first-run guide says "tap to start"); a
    // question waits for its answer, a message without buttons for its owner.
    void OnClickBackground();
    void ChangeMsg(const std::string& msg);

    const MsgPopupData* msgPopupData() const { return _msgPopupData.get(); }

    // Template wiring.
    platform::Ref<platform::ui::Label> _contentLb;
    platform::Ref<platform::ui::Label> _titleLb;
    platform::Ref<platform::ui::Label> _okLb;
    std::array<platform::Ref<platform::ui::Label>, 2> _okCancelLb;  // OK, cancel
    platform::Ref<platform::SceneObject> _okUi;
    platform::Ref<platform::SceneObject> _okCancelUi;
    platform::Ref<platform::SceneObject> _titleEffectUi;

  protected:
    std::shared_ptr<MsgPopupData> _msgPopupData;
};

}  // namespace game
