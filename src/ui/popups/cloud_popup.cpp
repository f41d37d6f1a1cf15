/*
 * Fills the captions of the cloud save popup, switches its cloud half off at set-up, and turns its
 * OK button and back key into the result that closes it.
 */
#include "ui/popups/cloud_popup.h"

#include "data/resource_mgr.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "services/sound_mgr.h"
#include "ui/popup_manager.h"
#include "ui/popup_widgets.h"

namespace game {

using popup_widgets::SetText;

void CloudPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("cloud"));
    SetText(_cloudTitleLb, ResourceMgr::GetCapt("cloud_saved_data"));
    SetText(_localTitleLb, ResourceMgr::GetCapt("cloud_local_data"));
    SetText(_loadBtLb, ResourceMgr::GetCapt("cloud_load"));
    SetText(_saveBtLb, ResourceMgr::GetCapt("cloud_save"));
    if (auto* bt = _loadBt.Get()) bt->SetEnabled(false);
    popup_widgets::SetActive(_cloudUi, false);
    SetText(_localCommanderLb, "");
}

void CloudPopup::OnClickOkBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void CloudPopup::OnClickBackBt() {
    // The popup's own index is left out of the test because it is in the manager's table too;
    // without that the back key would never close it.
    if (PopupManager* mgr = PopupManager::Instance(); mgr && mgr->ExistPopup(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
