#pragma once
// Cloud save and local save side by side: for each, when it was saved, the level and the time
// played. This device's side is filled at once; the cloud side once the server has answered (the
// connecting popup is up meanwhile), and it stays hidden, the load button off, without a server.
//
// Save uploads this device's progress (after a confirmation naming the cloud save it replaces,
// when there is one); load downloads the cloud save, checks it whole and asks before anything on
// this device changes (CloudSync). A failure is one message and the popup stays open. Link opens
// the LinkPopup: a one-time code for another device, or the code of one typed here.

#include <memory>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace game {

struct CloudMeta;

class CloudPopup : public Popup {
  public:
    void SetupDialog() override;
    // Only when it is the popup on top.
    void OnClickBackBt() override;
    void OnClickOkBt();
    void OnClickSaveBt();
    void OnClickLoadBt();
    void OnClickLinkBt();

    // The cloud side as the server answered: a save, none (null), or a failure's caption.
    void ShowCloud(const CloudMeta* meta, const char* captionWithout = "cloud_none");
    bool cloudShown() const { return _cloudShown; }

    platform::Ref<platform::ui::Label> _titleLb, _cloudTitleLb, _cloudTimeLb, _cloudCommanderLb,
        _cloudDayLb, _loadBtLb, _localTitleLb, _localTimeLb, _localCommanderLb, _localDayLb,
        _saveBtLb, _linkBtLb;
    platform::Ref<platform::SceneObject> _cloudUi;
    platform::Ref<platform::ui::Button> _saveBt;
    platform::Ref<platform::ui::Button> _loadBt;
    platform::Ref<platform::ui::Button> _linkBt;

  private:
    void ShowLocal();
    void FetchCloud();
    void Upload();
    bool _cloudShown = false;
    bool _busy = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
