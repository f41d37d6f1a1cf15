/*
 * Shows this device's save beside the cloud save and starts uploading, loading and linking.
 * SetupDialog fills the local side at once and starts FetchCloud, whose answer reaches the screen
 * later through ShowCloud. The answers may arrive after the popup is gone, so each callback holds
 * a weak pointer to _life and checks it before touching a member. Upload and load share _busy, so
 * neither starts while the other runs.
 */
#include "ui/popups/cloud_popup.h"

#include <sys/stat.h>

#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/app/application.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using popup_widgets::SetText;

namespace {

// Null when there is no game manager or it has no server. Callers ask again each time instead of
// keeping the pointer across a wait.
DashlineServer* CurrentCloudServer() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr ? mgr->vantaCtrl().server() : nullptr;
}

// When this device last wrote its save (0 when it never has).
int64_t LocalSavedAt() {
    // The save time is the modification time of the settings file, in seconds, so any write to
    // that file moves it.
    struct stat st {};
    const auto path = platform::Application::dataDir() / platform::SettingsStore::kFileName;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

}  // namespace

// The base set-up comes first as it switches the panel on; the template's texts are then replaced
// in the same call.
void CloudPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("cloud"));
    SetText(_cloudTitleLb, ResourceMgr::GetCapt("cloud_saved_data"));
    SetText(_localTitleLb, ResourceMgr::GetCapt("cloud_local_data"));
    SetText(_loadBtLb, ResourceMgr::GetCapt("cloud_load"));
    SetText(_saveBtLb, ResourceMgr::GetCapt("cloud_save"));
    SetText(_linkBtLb, ResourceMgr::GetCapt("cloud_link"));
    // Loading stays off, and the cloud side hidden, until ShowCloud has an answer; only an answer
    // with a cloud save enables the button.
    if (auto* bt = _loadBt.Get()) bt->SetEnabled(false);
    popup_widgets::SetActive(_cloudUi, false);
    SetText(_localCommanderLb, "");
    // Without a server there is nothing to save to or link with, yet the local side is still
    // filled below.
    if (auto* bt = _saveBt.Get()) bt->SetEnabled(CurrentCloudServer() != nullptr);
    if (auto* bt = _linkBt.Get()) bt->SetEnabled(CurrentCloudServer() != nullptr);
    ShowLocal();
    FetchCloud();
}

// Also called after a successful upload to refresh the local side. Before the game info is set up
// it leaves the texts as they are.
void CloudPopup::ShowLocal() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr || !mgr->gameInfo().isSetUp()) return;
    const GameInfo& info = mgr->gameInfo();
    SetText(_localTimeLb, FormatText(ResourceMgr::GetCapt("cloud_saved_at"),
                                     CloudSync::FormatTime(LocalSavedAt())));
    SetText(_localCommanderLb,
            FormatText(ResourceMgr::GetCapt("cloud_level"), info.invenInfo().Level()));
    SetText(_localDayLb,
            FormatText(ResourceMgr::GetCapt("cloud_play"),
                       CloudSync::FormatPlayTime(info.accountInfo().data()._totalPlaySec)));
}

// Asks for the cloud save's description, signing in first when needed; both ways end in the same
// fetch. Without a server the cloud side stays hidden.
void CloudPopup::FetchCloud() {
    DashlineServer* server = CurrentCloudServer();
    if (!server) return;
    auto fetch = [this, life = std::weak_ptr<int>(_life)] {
        // Looked up again, since a sign-in may have passed between making this function and
        // running it.
        DashlineServer* server = CurrentCloudServer();
        if (life.expired() || !server) return;
        server->Meta(true, [this, life](const DashlineServer::Result& r,
                                        const std::optional<CloudMeta>& meta) {
            if (life.expired()) return;
            // A failed request shows its message in the place of the save time and leaves loading
            // disabled.
            if (!r.ok) return ShowCloud(nullptr, DashlineServer::MessageCaption(r.code));
            // Kept in the controller as well, because OnClickSaveBt reads it there to decide
            // whether an upload would replace something.
            if (GameMgr* mgr = GameMgr::InstanceIfExists(); mgr && meta)
                mgr->vantaCtrl().SetCloudMeta(*meta);
            // A successful answer without a description means there is no cloud save; the default
            // caption is shown then.
            ShowCloud(meta ? &*meta : nullptr);
        });
    };
    if (server->signedIn()) return fetch();
    server->SignIn(
        [this, life = std::weak_ptr<int>(_life), fetch](const DashlineServer::Result& r) {
            if (life.expired()) return;
            if (r.ok)
                fetch();
            else
                ShowCloud(nullptr, DashlineServer::MessageCaption(r.code));
        });
}

// A null meta covers both a missing cloud save and a failed request; captionWithout tells them
// apart and is read only in that case.
void CloudPopup::ShowCloud(const CloudMeta* meta, const char* captionWithout) {
    _cloudShown = true;
    popup_widgets::SetActive(_cloudUi, true);
    if (auto* bt = _loadBt.Get()) bt->SetEnabled(meta != nullptr);
    if (!meta) {
        SetText(_cloudTimeLb, ResourceMgr::GetCapt(captionWithout));
        // Blanked so that no level or play time from an earlier call stays beside the message.
        SetText(_cloudCommanderLb, "");
        SetText(_cloudDayLb, "");
        return;
    }
    SetText(_cloudTimeLb, FormatText(ResourceMgr::GetCapt("cloud_saved_at"),
                                     CloudSync::FormatTime(meta->savedAt)));
    SetText(_cloudCommanderLb, FormatText(ResourceMgr::GetCapt("cloud_level"), meta->level));
    SetText(_cloudDayLb, FormatText(ResourceMgr::GetCapt("cloud_play"),
                                    CloudSync::FormatPlayTime(meta->playSeconds)));
}

void CloudPopup::OnClickSaveBt() {
    SoundMgr::PlayClickSound();
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (_busy || !mgr || !CurrentCloudServer()) return;
    const auto& meta = mgr->vantaCtrl().cloudMeta();
    // With no cloud save known, there is nothing to confirm and the upload starts directly.
    if (!meta) return Upload();
    // Replacing a cloud save is asked first, naming it.
    const std::string text =
        FormatText(ResourceMgr::GetCapt("cloud_confirm_save"),
                   FormatText(ResourceMgr::GetCapt("cloud_describe"), meta->level,
                              CloudSync::FormatTime(meta->savedAt)));
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(
            PopupType::MsgPopup, PopupBtType::kOkCancel,
            std::make_shared<MsgPopupData>(text, "", false),
            [this, life = std::weak_ptr<int>(_life)](BtResultType result, const std::any&) {
                // The question is a popup of its own and may be answered after this one is gone.
                // Any result but kOk, including the kNone of a forced close, uploads nothing.
                if (!life.expired() && result == BtResultType::kOk) Upload();
            });
}

void CloudPopup::Upload() {
    _busy = true;
    CloudSync::Save([this, life = std::weak_ptr<int>(_life)](bool ok) {
        if (life.expired()) return;
        // Released before the result is looked at, so a failed upload can be tried again.
        _busy = false;
        GameMgr* mgr = GameMgr::InstanceIfExists();
        if (!ok || !mgr) return;
        ShowLocal();
        // The cloud side is redrawn from the description the controller holds, without another
        // request.
        if (const auto& meta = mgr->vantaCtrl().cloudMeta()) ShowCloud(&*meta);
    });
}

void CloudPopup::OnClickLoadBt() {
    SoundMgr::PlayClickSound();
    if (_busy) return;
    _busy = true;
    // The result is not used here: success or failure, the popup only becomes ready for the next
    // click.
    CloudSync::Load([this, life = std::weak_ptr<int>(_life)](bool) {
        if (!life.expired()) _busy = false;
    });
}

void CloudPopup::OnClickLinkBt() {
    SoundMgr::PlayClickSound();
    if (_busy || !CurrentCloudServer()) return;
    // Opened with no payload and no callback, so this popup is not told how the linking ended.
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(PopupType::LinkPopup, PopupBtType::kOk, nullptr, nullptr);
}

void CloudPopup::OnClickOkBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

// With this popup at index 4 and its question at 5, the table's last key is 5, so the key is
// ignored here.
void CloudPopup::OnClickBackBt() {
    // Only the popup on top closes: a popup over it takes the key, and the settings popup under
    // it, which waits while any other popup is open, closes at the next press.
    if (PopupManager* mgr = PopupManager::Instance(); mgr && !mgr->IsTopPopup(_popupIdx)) return;
    // Reported as kCancel, so the opener can tell the back key from the OK button.
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
