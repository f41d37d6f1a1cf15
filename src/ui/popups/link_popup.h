#pragma once
// A second device for the player's account, opened from the cloud popup's link button:
//
// - "Get a code": this device (signed in) asks the server for a one-time code and shows it in
//   two groups with the minutes it lives; the player types it on the other device.
// - The keypad: the player types the code another device shows (ten digits; the back key of the
//   pad takes one away), then Join. This device then holds the other device's account with a
//   secret of its own (its earlier account file is kept beside), and the account's cloud save is
//   loaded the usual way: checked whole, confirmed naming what it replaces, then the scene
//   reloads (CloudSync::Load). Nothing on this device changes before that confirmation.
//
// A failure is one message (its caption from DashlineServer::MessageCaption, or "link_wrong"
// for a code the server does not know) and the popup stays open with what was typed.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace game {

class LinkPopup : public Popup {
  public:
    static constexpr size_t kDigits = 10;

    void SetupDialog() override;
    // Only when no other popup is open.
    void OnClickBackBt() override;
    void OnClickCloseBt();
    void OnClickCodeBt();
    void OnClickDigit(int digit);
    void OnClickDeleteBt();
    void OnClickJoinBt();

    // What the keypad has typed, and the code this device was given ("" before).
    const std::string& typed() const { return _typed; }
    const std::string& shownCode() const { return _shownCode; }
    // "01234-56789" with '_' for the digits still to type.
    static std::string TypedText(const std::string& typed);

    platform::Ref<platform::ui::Label> _titleLb, _codeTitleLb, _codeLb, _codeHintLb, _codeBtLb,
        _enterTitleLb, _typedLb, _joinBtLb;
    platform::Ref<platform::ui::Button> _codeBt, _joinBt;

  private:
    void ShowTyped();
    std::string _typed;
    std::string _shownCode;
    bool _busy = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
