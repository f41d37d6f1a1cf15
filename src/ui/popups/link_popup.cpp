/*
 * Two requests share this popup and its _busy flag: asking the server for a code to show, and
 * sending the typed digits to join another account. Both go to the server held by GameMgr's
 * controller and answer in a callback that tests a weak copy of _life, then clears _busy. The
 * keypad handlers edit _typed, and ShowTyped redraws it and updates the join button. A successful
 * join closes the popup and passes control to CloudSync::Load.
 */
#include "ui/popups/link_popup.h"

#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using popup_widgets::SetText;

namespace {

// Null without a GameMgr or without a server in its controller; the handlers return early on null,
// and the buttons are disabled for it.
DashlineServer* LinkServer() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr ? mgr->vantaCtrl().server() : nullptr;
}

void ShowLinkMessage(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(PopupType::MsgPopup, PopupBtType::kOk,
                          std::make_shared<MsgPopupData>(text, "", false), nullptr);
}

}  // namespace

// Walks all ten positions whatever the input length, so the text keeps its width and characters
// past kDigits are dropped: "012" gives "012__-_____".
std::string LinkPopup::TypedText(const std::string& typed) {
    std::string out;
    for (size_t i = 0; i < kDigits; ++i) {
        if (i == kDigits / 2) out += '-';
        out += i < typed.size() ? typed[i] : '_';
    }
    return out;
}

void LinkPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("link_title"));
    SetText(_codeTitleLb, ResourceMgr::GetCapt("link_code_title"));
    SetText(_codeBtLb, ResourceMgr::GetCapt("link_get_code"));
    SetText(_codeLb, "");
    SetText(_codeHintLb, "");
    SetText(_enterTitleLb, ResourceMgr::GetCapt("link_enter_title"));
    SetText(_joinBtLb, ResourceMgr::GetCapt("link_join"));
    const DashlineServer* server = LinkServer();
    // Evaluated at setup only, unlike the join button, which ShowTyped updates after each edit.
    if (auto* bt = _codeBt.Get()) bt->SetEnabled(server && server->signedIn());
    ShowTyped();
}

void LinkPopup::ShowTyped() {
    SetText(_typedLb, TypedText(_typed));
    if (auto* bt = _joinBt.Get()) bt->SetEnabled(_typed.size() == kDigits && LinkServer());
}

void LinkPopup::OnClickCodeBt() {
    SoundMgr::PlayClickSound();
    DashlineServer* server = LinkServer();
    if (_busy || !server) return;
    _busy = true;
    // The answer can arrive after the popup is destroyed. _life dies with the popup, so the
    // callback must test it before it touches any member through this.
    server->LinkCode([this, life = std::weak_ptr<int>(_life)](const DashlineServer::Result& r,
                                                              const std::string& code,
                                                              int64_t expiresIn) {
        if (life.expired()) return;
        _busy = false;
        if (!r.ok)
            return ShowLinkMessage(ResourceMgr::GetCapt(DashlineServer::MessageCaption(r.code)));
        _shownCode = code;
        SetText(_codeLb, DashlineServer::FormatLinkCode(code));
        // Seconds are rounded up to whole minutes, so a code with time left never shows 0: 600
        // gives 10, 61 gives 2, 1 gives 1.
        SetText(_codeHintLb,
                FormatText(ResourceMgr::GetCapt("link_code_hint"), (expiresIn + 59) / 60));
    });
}

void LinkPopup::OnClickDigit(int digit) {
    SoundMgr::PlayClickSound();
    // The range test keeps the cast below within '0' to '9'; an eleventh digit is ignored.
    if (_typed.size() >= kDigits || digit < 0 || digit > 9) return;
    _typed += static_cast<char>('0' + digit);
    ShowTyped();
}

void LinkPopup::OnClickDeleteBt() {
    SoundMgr::PlayClickSound();
    if (!_typed.empty()) _typed.pop_back();
    ShowTyped();
}

void LinkPopup::OnClickJoinBt() {
    SoundMgr::PlayClickSound();
    DashlineServer* server = LinkServer();
    // The length is tested again here, so a call that does not come through the enabled button
    // cannot send a partial code.
    if (_busy || !server || _typed.size() != kDigits) return;
    _busy = true;
    server->JoinWithCode(
        _typed, [this, life = std::weak_ptr<int>(_life)](const DashlineServer::Result& r) {
            if (life.expired()) return;
            _busy = false;
            if (!r.ok) {
                const char* caption =
                    r.code == DashlineServer::kNotFound || r.code == DashlineServer::kBadRequest
                        ? "link_wrong"
                        : DashlineServer::MessageCaption(r.code);
                return ShowLinkMessage(ResourceMgr::GetCapt(caption));
            }
            // The account changed: what this device knew of the old one's cloud save is gone.
            if (GameMgr* mgr = GameMgr::InstanceIfExists()) mgr->vantaCtrl().ClearCloudMeta();
            // Hidden before the load starts, so this popup is already closing when the load asks
            // for its confirmation; the load takes nothing from it.
            ProcHide(BtResultType::kOk);
            CloudSync::Load(nullptr);
        });
}

void LinkPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kCancel);
}

void LinkPopup::OnClickBackBt() {
    if (PopupManager* mgr = PopupManager::Instance(); mgr && mgr->ExistPopup(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
