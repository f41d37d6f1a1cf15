#pragma once
// Cloud save and local save side by side. Loading is off and the cloud side hidden: there is no
// cloud store behind it, and its save and load buttons have no handler.

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace game {

class CloudPopup : public Popup {
public:
    void SetupDialog() override;
    // Only when no other popup is open.
    void OnClickBackBt() override;
    void OnClickOkBt();

    platform::Ref<platform::ui::Label> _titleLb, _cloudTitleLb, _cloudTimeLb, _cloudCommanderLb, _cloudDayLb,
        _loadBtLb, _localTitleLb, _localTimeLb, _localCommanderLb, _localDayLb, _saveBtLb;
    platform::Ref<platform::SceneObject> _cloudUi;
    platform::Ref<platform::ui::Button> _saveBt;
    platform::Ref<platform::ui::Button> _loadBt;
};

}  // namespace game
