#include "ui/popup.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/panel.h"
#include "ui/popup_manager.h"

namespace game {

void Popup::SetMainPanel(platform::ui::Panel* panel) {
    _mainPanel = panel;
}
platform::ui::Panel* Popup::mainPanel() const {
    return _mainPanel.Get();
}

void Popup::Show(PopupBtType dialogType, int32_t baseDepth, int32_t popupIdx, int32_t myPopupCnt,
                 const std::shared_ptr<PopupData>&, ManagerFinishCallback finishCb,
                 PopupFinishCallback closeFinishCb) {
    _dialogType = dialogType;
    _baseDepth = baseDepth;
    _popupIdx = popupIdx;
    _myPopupCnt = myPopupCnt;
    _managerFinishCb = std::move(finishCb);
    _popupCloseFinishCb = std::move(closeFinishCb);
    // Until its first SetupDialog the popup shows the template's texts and pictures, not its
    // payload; it stays out of the picture (and takes no taps) until then. Set-up runs at the
    // start step, a frame after the manager made the popup.
    if (platform::ui::Panel* main = _mainPanel.Get(); main != nullptr && !_isInitialized)
        main->SetEnabled(false);
    if (_isInitialized) SetupDialog();
    RegisterEventListener();
}

void Popup::SetupDialog() {
    platform::ui::Panel* main = _mainPanel.Get();
    if (main) {
        main->SetDepth(_baseDepth);
        main->SetEnabled(true);  // drawn from now on, filled by the kind's set-up in this same call
    }
    // Inner panels (scroll views, tabs) draw just above the popup's own panel; they are told
    // apart from it by name, as the templates name the main panel after the popup.
    std::vector<platform::ui::Panel*> panels;
    sceneObject().GetComponentsInChildren<platform::ui::Panel>(panels, true);
    for (platform::ui::Panel* p : panels)
        if (p != main && (!main || p->sceneObject().name() != main->sceneObject().name()))
            p->SetDepth(_baseDepth + 1);
    sceneObject().SetActive(true);
}

void Popup::Hide() {
    UnregisterEventListener();
    sceneObject().SetActive(false);
}

void Popup::ProcHide(BtResultType btResultType, const std::any& closeData) {
    Hide();
    // Copied: the handler may destroy this popup's object and drop the callbacks with it.
    if (ManagerFinishCallback cb = _managerFinishCb) cb(_popupIdx, btResultType, closeData);
}

void Popup::Start() {
    SetupDialog();
    _isInitialized = true;
}

void Popup::OnDestroy() {
    if (PopupManager* manager = PopupManager::InstanceIfExists())
        manager->OnPopupDestroyed(_popupIdx, this);
}

void Popup::Update() {
    // While an advert covers the screen the back key is the advert's.
    if (platform::Input::backKeyUp() && !platform::sdk::AdScreen::OwnsInput()) OnClickBackBt();
}

}  // namespace game
