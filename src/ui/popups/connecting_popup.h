#pragma once
// The "connecting" indicator shown while a web request runs: a message without buttons and with
// the back key off, plus a sub-message for slow answers. Only the popup manager opens it.

#include <string>

#include "ui/popups/msg_popup.h"

namespace game {

class ConnectingPopup : public MsgPopup {
  public:
    void SetupDialog() override;
    // Shows or hides the sub-message; a non-empty test message is added below the text.
    void SetActiveSubMsg(bool active, const std::string& testMsg);

    platform::Ref<platform::ui::Label> _subMsgLb;
};

}  // namespace game
