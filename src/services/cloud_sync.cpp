/*
 * Moves the player's progress between this device and the server. Save asks for the cloud version,
 * takes a snapshot under a higher one and uploads it; Load downloads, checks, asks the player and
 * hands over to Apply, which replaces the state and reloads the scene. The start-up offer passes
 * ShouldOffer, waits for a free lobby and can end in Load. The steps are chained callbacks, so
 * later ones look up the manager and server again instead of holding pointers across the wait.
 */
#include "services/cloud_sync.h"

#include <ctime>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/app/debug.h"
#include "platform/text/log_text.h"
#include "platform/time/date_time.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "ui/popup_data.h"
#include "ui/popup_manager.h"
#include "util/text_format.h"

namespace game {

namespace {

// Null when there is no game manager or it has no server; callers test for both at once.
DashlineServer* SyncServer() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr ? mgr->vantaCtrl().server() : nullptr;
}

void ShowText(const std::string& text, PopupBtType buttons, PopupFinishCallback cb) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(PopupType::MsgPopup, buttons,
                          std::make_shared<MsgPopupData>(text, "", false), std::move(cb));
}

// "LEVEL 12 · saved 2027-01-03 21:40"
std::string Describe(const CloudMeta& meta) {
    return FormatText(ResourceMgr::GetCapt("cloud_describe"), meta.level,
                      CloudSync::FormatTime(meta.savedAt));
}

// The lobby is up and no popup is open.
bool LobbyIsFree() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    PopupManager* popups = PopupManager::Instance();
    return mgr && popups && mgr->isInGameUi() && mgr->gameUi() &&
           mgr->gameInfo().gamePageType() == GamePageType::Lobby && !popups->ExistPopup();
}

void AskToLoad(const CloudMeta& meta) {
    // The manager is used without a test because OfferWhenFree calls this right after LobbyIsFree
    // has found one.
    const double localLevel = GameMgr::InstanceIfExists()->gameInfo().invenInfo().Level();
    const std::string text =
        FormatText(ResourceMgr::GetCapt("cloud_offer"), Describe(meta), localLevel);
    ShowText(text, PopupBtType::kOkCancel, [meta](BtResultType result, const std::any&) {
        if (result == BtResultType::kNone) return;  // closed by a scene change: ask another time
        // Either answer marks the version as offered: with version 7 recorded, ShouldOffer finds 7
        // > 7 false at the next start. OK then goes on to Load, which asks again once the save has
        // been downloaded and checked.
        if (DashlineServer* server = SyncServer()) server->RecordOffered(meta.version);
        if (result == BtResultType::kOk) CloudSync::Load(nullptr);
    });
}

// Asks once the lobby is up with no popup open, looking again every frame until then. A timed
// call rather than a routine: clang 14 cannot assemble a coroutine in this file under the fuzz
// build's sanitizers ("Cannot represent a difference across sections").
void OfferWhenFree(const CloudMeta& meta) {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) return;
    if (!LobbyIsFree()) {
        // The lambda copies meta, since the reference passed in may no longer be valid when the
        // next frame runs it.
        mgr->Invoke("CloudOfferWhenFree", 0, [meta] { OfferWhenFree(meta); });
        return;
    }
    AskToLoad(meta);
}

}  // namespace

// Ticks counted from the Unix epoch, divided down to whole seconds; the fraction is dropped.
int64_t CloudSync::NowUnixSec() {
    return (platform::DateTime::UtcNow().ticks() - platform::DateTime::kUnixEpochTicks) /
           platform::DateTime::kTicksPerSecond;
}

std::string CloudSync::FormatTime(int64_t unixSec) {
    if (unixSec <= 0) return "-";
    const std::time_t t = static_cast<std::time_t>(unixSec);
    std::tm local{};
    if (!::localtime_r(&t, &local)) return "-";
    // The format gives 16 characters for a four-digit year, plus the terminator, so 32 bytes leave
    // room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string CloudSync::FormatPlayTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 100000 seconds make 1 day, 3 hours and 46 minutes. The two largest units are shown, so this
    // reads as 1 day 3 hours and the minutes are dropped.
    const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600,
                  minutes = seconds % 3600 / 60;
    if (days > 0) return FormatText(ResourceMgr::GetCapt("cloud_time_d_h"), days, hours);
    if (hours > 0) return FormatText(ResourceMgr::GetCapt("afk_time_h_m"), hours, minutes);
    return FormatText(ResourceMgr::GetCapt("afk_time_m"), minutes);
}

// The server's reason goes to the log, escaped; the player sees only the caption chosen by the
// result code.
void CloudSync::ShowFailure(const DashlineServer::Result& result) {
    platform::Debug::LogWarning("online: " + platform::LogText::Escape(result.reason));
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowMsgPopup(PopupBtType::kOk, DashlineServer::MessageCaption(result.code), "",
                             nullptr);
}

void CloudSync::Save(std::function<void(bool ok)> done) {
    DashlineServer* server = SyncServer();
    GameMgr* mgr = GameMgr::InstanceIfExists();
    // Without a state that has been set up there is no progress to send, and uploading would put
    // an unloaded state over the cloud copy.
    if (!server || !mgr || !mgr->gameInfo().isSetUp()) {
        if (done) done(false);
        return;
    }
    // Newer than anything this device has seen, so the server takes it over the cloud copy the
    // player has just looked at.
    server->Meta(
        true, [done](const DashlineServer::Result& r, const std::optional<CloudMeta>& meta) {
            DashlineServer* server = SyncServer();
            GameMgr* mgr = GameMgr::InstanceIfExists();
            if (!server || !mgr) return;
            if (!r.ok) {
                ShowFailure(r);
                if (done) done(false);
                return;
            }
            // One above the higher of the two known versions: cloud 7 and account 5 give 8, while
            // no cloud save and account 5 give 6. The store takes a save only when its version is
            // above the stored one.
            const int64_t version =
                std::max<int64_t>(meta ? meta->version : 0, server->account()->cloudVersion) + 1;
            // Taken after the server's answer, so progress made during the wait is included.
            const CloudSave save = CloudSave::FromState(mgr->gameInfo(), version, NowUnixSec());
            server->Upload(
                save, true, [done, meta = save.meta](const DashlineServer::Result& r, int64_t) {
                    GameMgr* mgr = GameMgr::InstanceIfExists();
                    if (!r.ok) {
                        ShowFailure(r);
                    } else if (mgr) {
                        // The manager's copy of the cloud details changes only after a successful
                        // upload, so a failed one leaves it describing the earlier save.
                        mgr->vantaCtrl().SetCloudMeta(meta);
                        platform::Debug::Log("online: saved level " + std::to_string(meta.level) +
                                             " to the cloud as version " +
                                             std::to_string(meta.version));
                    }
                    if (done) done(r.ok);
                });
        });
}

void CloudSync::Load(std::function<void(bool ok)> done) {
    DashlineServer* server = SyncServer();
    if (!server) {
        if (done) done(false);
        return;
    }
    server->Download(
        true, [done](const DashlineServer::Result& r, const std::optional<CloudSave>& save) {
            GameMgr* mgr = GameMgr::InstanceIfExists();
            if (!r.ok || !save || !mgr) {
                // An ok result that brought no save is turned into kNotFound, so that the player
                // is still told something.
                ShowFailure(
                    r.ok ? DashlineServer::Result{false, DashlineServer::kNotFound, "no cloud save"}
                         : r);
                if (done) done(false);
                return;
            }
            std::string why;
            // Checked before the question, so the player is not asked to confirm a save that
            // cannot be loaded.
            if (!save->Check(why)) {
                platform::Debug::LogError("online: the cloud save was refused: " +
                                          platform::LogText::Escape(why, 300));
                if (PopupManager* popups = PopupManager::Instance())
                    popups->ShowMsgPopup(PopupBtType::kOk, "cloud_damaged", "", nullptr);
                if (done) done(false);
                return;
            }
            const double localLevel = mgr->gameInfo().invenInfo().Level();
            const std::string text = FormatText(ResourceMgr::GetCapt("cloud_confirm_load"),
                                                Describe(save->meta), localLevel);
            // The popup answers after this callback has returned, so it holds its own copy of the
            // save.
            ShowText(text, PopupBtType::kOkCancel,
                     [done, save = *save](BtResultType result, const std::any&) {
                         // Anything but OK counts as a no, including a popup closed without an
                         // answer; the local progress then stays as it is.
                         const bool ok = result == BtResultType::kOk;
                         if (ok) Apply(save);
                         if (done) done(ok);
                     });
        });
}

// The order matters: the owners take their texts, the result is saved locally, and only then is
// the version recorded as synced. The scene reload comes last, so the new scene starts from the
// replaced state.
void CloudSync::Apply(const CloudSave& save) {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr || !mgr->gameInfo().isSetUp()) return;
    save.ApplyTo(mgr->gameInfo());
    mgr->gameInfo().SaveData();
    if (DashlineServer* server = mgr->vantaCtrl().server()) server->RecordSynced(save.meta.version);
    mgr->vantaCtrl().SetCloudMeta(save.meta);
    platform::Debug::Log("online: loaded the cloud save of level " +
                         std::to_string(save.meta.level));
    mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
}

// All three comparisons are strict. Version 9 at level 12 is offered to a device synced at 7, last
// offered 8 and at level 10; it is not offered once 9 has been offered, nor when the local level
// is already 12.
bool CloudSync::ShouldOffer(const CloudMeta& meta, const ServerAccount& account,
                            double localLevel) {
    return meta.version > account.cloudVersion && meta.version > account.offeredVersion &&
           static_cast<double>(meta.level) > localLevel;
}

void CloudSync::OfferAtStart(const CloudMeta& meta) {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    DashlineServer* server = SyncServer();
    // A missing account or a state not set up ends this silently: the offer is optional, and its
    // tests need both.
    if (!mgr || !server || !server->account() || !mgr->gameInfo().isSetUp()) return;
    if (!ShouldOffer(meta, *server->account(), mgr->gameInfo().invenInfo().Level())) return;
    OfferWhenFree(meta);
}

}  // namespace game
