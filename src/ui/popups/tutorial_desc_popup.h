#pragma once
// A tutorial page with its description, above every ordinary popup; the tutorial record names
// the page and the caption. OK and the back key close it with kCancel.

#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
}

namespace game {

class TutorialDescPopup : public Popup {
  public:
    static constexpr int32_t kTutorialDepth = 1000;

    void Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
              const std::shared_ptr<PopupData>& popupData, ManagerFinishCallback finishCb,
              PopupFinishCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;
    void OnClickOkBt();

    std::vector<platform::Ref<platform::SceneObject>> _pages;
    platform::Ref<platform::ui::Label> _descLb;

  protected:
    std::shared_ptr<TutorialPopupData> _popupData;
};

}  // namespace game
