/*
 * Adds to the message box a fixed sub-message that can be switched on later and an extra test
 * line.
 */
#include "ui/popups/connecting_popup.h"

#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "ui/popup_widgets.h"

namespace game {

void ConnectingPopup::SetupDialog() {
    MsgPopup::SetupDialog();
    popup_widgets::SetText(_subMsgLb, ResourceMgr::GetCapt("connecting_by_delay_server"));
}

void ConnectingPopup::SetActiveSubMsg(bool active, const std::string& testMsg) {
    popup_widgets::SetActive(_subMsgLb, active);
    if (!testMsg.empty()) {
        // Built from the payload, not from the label, so a second call replaces the test line
        // instead of adding another.
        const std::string content = _msgPopupData ? _msgPopupData->_content : std::string();
        popup_widgets::SetText(_contentLb, content + "\n" + testMsg);
    }
}

}  // namespace game
