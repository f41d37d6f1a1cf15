/*
 * Ties the game to its online services: it picks a server, installs that server's game services
 * and analytics in the SdkHub, then signs in, reads remote settings and looks at the cloud save.
 * StartOnline runs that sequence, first probing the page's origin when no server was named. After
 * that the per-frame Update backs up and reports the player's level whenever it passes the best
 * score taken so far. Callbacks that outlive the call hold a weak reference to _life and do
 * nothing to this object once it is gone.
 */
#include "services/vanta_service_ctrl.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/table_load_error.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/text/log_text.h"
#include "platform/time/time.h"
#include "services/cloud_save.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"
#include "services/page_server.h"
#include "services/server_analytics.h"
#include "services/server_game_services.h"
#include "services/vanta_web.h"
#include "state/account_info.h"
#include "state/game_info.h"

namespace game {

using platform::sdk::SdkHub;

namespace {

// any_cast matches the exact stored type and converts nothing, so an unsigned or a short value
// ends as nullopt although it is a number. A string literal put in std::any is held as const
// char*, hence that case; a null pointer becomes an empty string.
std::optional<platform::sdk::AnalyticsValue> ToAnalytics(const std::any& value) {
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return static_cast<double>(*v);
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return std::string(*v ? *v : "");
    return std::nullopt;
}

}  // namespace

VantaServiceCtrl::VantaServiceCtrl(const DashlineConfig& config)
    : _leaderboardId(config.leaderboardId),
      _cloudMeta(std::make_unique<std::optional<CloudMeta>>()) {
    // The configured server wins; the page is asked for a name only when the configuration gives
    // none.
    const std::string named = config.server.empty() ? PageServer::Named() : config.server;
    if (named.empty()) {
        // A page served by a Dashline server uses it once /health says it is one (StartOnline).
        _originToProbe = PageServer::Origin();
        return;
    }
    UseServer(named);
}

// A rejected address leaves _server null, which the online steps test for, and leaves the hub's
// services as they were.
void VantaServiceCtrl::UseServer(const std::string& named) {
    const std::string server = DashlineServer::NormalizeServer(named);
    if (server.empty()) {
        platform::Debug::LogError("online: the server \"" + platform::LogText::Escape(named, 200) +
                                  "\" is not an http(s) address; the game stays offline");
        return;
    }
    _server = std::make_shared<DashlineServer>(server, platform::Application::dataDir());
    // The hub's game services share ownership of the server with _server, whereas the analytics
    // hold it weakly.
    SdkHub::SetGameServices(std::make_shared<ServerGameServices>(_server));
    _analytics = std::make_shared<ServerAnalytics>(_server, SdkHub::localAnalytics());
    SdkHub::SetAnalytics(_analytics);
    platform::Debug::Log("online: the game services are " + server);
}

void VantaServiceCtrl::ProbeOrigin(const std::string& origin) {
    VantaWeb* web = VantaWeb::Instance();
    if (!web) return;
    web->SetBaseAddress(origin + "/");
    VantaWeb::WebCall call;
    call.showConnecting = false;
    call.onFail = [](const std::string&, int32_t) {
    };  // not a Dashline server: the game stays offline
    web->GetProtocol(
        "health", "",
        [this, life = std::weak_ptr<void>(_life), origin](const platform::JsonValue&,
                                                          int32_t code) {
            // A server may have been set while the probe was under way; it is kept, since a second
            // UseServer would replace the services already in the hub.
            if (life.expired() || code != 0 || _server) return;
            UseServer(origin);
            // Runs the start again, now with a server. If UseServer rejected the origin, this call
            // returns without doing anything, because the origin to probe was already emptied.
            StartOnline();
        },
        std::move(call));
}

VantaServiceCtrl::~VantaServiceCtrl() {
    // Only what this object installed is taken out of the hub: without a server neither pointer is
    // set and the hub is left alone.
    if (_server) SdkHub::SetGameServices(nullptr);
    if (_analytics) SdkHub::SetAnalytics(nullptr);
}

void VantaServiceCtrl::FlushAnalytics() {
    if (_analytics) _analytics->FlushSoon(platform::Time::realtimeSinceStartup());
}

const std::optional<CloudMeta>& VantaServiceCtrl::cloudMeta() const {
    return *_cloudMeta;
}

void VantaServiceCtrl::SetCloudMeta(const CloudMeta& meta) {
    *_cloudMeta = meta;
    // The flag tells "the cloud is known to be empty" from "not asked yet"; an empty _cloudMeta
    // alone could mean either.
    _cloudChecked = true;
}

void VantaServiceCtrl::ClearCloudMeta() {
    _cloudMeta->reset();
    // Level reports from Update stop here until the cloud's state is known again.
    _cloudChecked = false;
}

void VantaServiceCtrl::StartOnline() {
    if (!_server && !_originToProbe.empty()) {
        // The origin is emptied before the probe starts, so it is tried once and the later
        // StartOnline cannot probe again.
        ProbeOrigin(std::exchange(_originToProbe, {}));
        return;
    }
    if (!_server) return;
    // SignIn calls back after a failure too, hence the Authenticated test. The bare `this` is
    // enough because SignIn checks _life before it runs the callback.
    SignIn([this] {
        if (!Authenticated()) return;
        FetchAsync();
        CheckCloudAtStart();
    });
}

void VantaServiceCtrl::CheckCloudAtStart() {
    _server->Meta(false,
                  [this, life = std::weak_ptr<void>(_life)](const DashlineServer::Result& r,
                                                            const std::optional<CloudMeta>& meta) {
                      // On failure _cloudChecked stays false, so Update reports no level: it could
                      // not tell whether a backup would overwrite newer progress.
                      if (life.expired() || !r.ok) return;
                      *_cloudMeta = meta;
                      _cloudChecked = true;
                      if (meta) CloudSync::OfferAtStart(*meta);
                  });
}

void VantaServiceCtrl::Update() {
    if (_analytics) _analytics->Update(platform::Time::realtimeSinceStartup());
    if (!_server || !_server->signedIn() || _reporting || !_cloudChecked) return;
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr || !mgr->gameInfo().isSetUp()) return;
    const double level = mgr->gameInfo().invenInfo().Level();
    // The range is checked while the level is still a double, as casting a double that does not
    // fit into int32_t is undefined behaviour.
    if (level <= _myScore || level > std::numeric_limits<int32_t>::max()) return;
    if (platform::Time::realtimeSinceStartup() < _retryAtSec) return;
    // Set before the upload and cleared only by the report's answer, so one backup and its report
    // run at a time although Update comes every frame.
    _reporting = true;
    const int32_t score = static_cast<int32_t>(level);
    // Backed up first when the cloud holds nothing newer than this device's last sync and
    // nothing further on, so the server finds the level in the account's save; otherwise the
    // player decides in the cloud popup (a backup never replaces progress from another device),
    // and the report alone may be refused until then.
    const auto& account = _server->account();
    // With the account at version 7, a cloud save of version 7 and level 30 is replaced by level
    // 31. A cloud save of version 8, or one of level 32, is left alone and only the report goes
    // out.
    const bool backUp = !*_cloudMeta || ((*_cloudMeta)->version <= account->cloudVersion &&
                                         (*_cloudMeta)->level <= score);
    if (!backUp) return ReportLevel(score);
    // One above both known versions: account 7 and cloud 7 give 8, and an empty cloud with account
    // 4 gives 5.
    const int64_t version =
        std::max<int64_t>(*_cloudMeta ? (*_cloudMeta)->version : 0, account->cloudVersion) + 1;
    const CloudSave save = CloudSave::FromState(mgr->gameInfo(), version, CloudSync::NowUnixSec());
    _server->Upload(save, false,
                    [this, life = std::weak_ptr<void>(_life), meta = save.meta, score](
                        const DashlineServer::Result& r, int64_t) {
                        if (life.expired()) return;
                        if (r.ok)
                            SetCloudMeta(meta);
                        else
                            platform::Debug::LogWarning("online: the cloud backup failed: " +
                                                        platform::LogText::Escape(r.reason));
                        // Reported even when the backup failed; this call is also what leads to
                        // _reporting being cleared, so leaving it out would end all further level
                        // reports.
                        ReportLevel(score);
                    });
}

void VantaServiceCtrl::ReportLevel(int32_t score) {
    SdkHub::gameServices().ReportScore(
        score, _leaderboardId, [this, life = std::weak_ptr<void>(_life), score](bool ok) {
            if (life.expired()) return;
            _reporting = false;
            // Compared again because the public ReportScore may have raised _myScore while this
            // report was on its way; the best score never goes down.
            if (ok && score > _myScore) _myScore = score;
            // Without this wait a refused level would be backed up and sent again on the next
            // frame, since _myScore has not moved.
            if (!ok) _retryAtSec = platform::Time::realtimeSinceStartup() + kReportRetrySec;
        });
}

// A settings table that fails to load counts as "not a prototype", so events and the leaderboard
// stay on.
bool VantaServiceCtrl::ProtoType() {
    try {
        return ResourceMgrUtil::SettingLoader()._protoType;
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("services: no settings table: ") + e.what());
        return false;
    }
}

bool VantaServiceCtrl::Authenticated() const {
    return SdkHub::gameServices().IsAuthenticated();
}

// A single attempt, apart from Update's bookkeeping: it neither sets _reporting nor schedules a
// retry, and a score not above the best one is not sent.
void VantaServiceCtrl::ReportScore(int32_t score) {
    if (!Authenticated() || score <= _myScore) return;
    SdkHub::gameServices().ReportScore(score, _leaderboardId,
                                       [this, life = std::weak_ptr<void>(_life), score](bool ok) {
                                           if (ok && !life.expired() && score > _myScore)
                                               _myScore = score;
                                       });
}

void VantaServiceCtrl::SignIn(VoidCallback cont) {
    auto& services = SdkHub::gameServices();
    services.Activate();
    // `cont` runs whether or not sign-in worked, so callers that need an account must test
    // Authenticated() themselves. It is skipped only when this object has gone.
    services.Authenticate([life = std::weak_ptr<void>(_life), cont = std::move(cont)](bool ok) {
        if (life.expired()) return;
        if (ok)
            if (GameMgr* mgr = GameMgr::InstanceIfExists())
                mgr->gameInfo().accountInfo().Connected();
        if (cont) cont();
    });
}

void VantaServiceCtrl::ConnectLeaderBoard(bool forceConnect, VoidCallback cb) {
    // `cb` is not called on this path, so a caller must not wait for it.
    if (ProtoType() || !forceConnect) return;
    if (Authenticated()) return LoadLeaderboard(std::move(cb));
    // The load is tried even after a failed sign-in; its own answer then decides what is logged,
    // and `cb` still runs.
    SignIn([this, cb = std::move(cb)]() mutable { LoadLeaderboard(std::move(cb)); });
}

void VantaServiceCtrl::LoadLeaderboard(VoidCallback cb) {
    // Made on first use and kept, so later loads refresh the same object.
    if (!_leaderboard)
        _leaderboard = SdkHub::gameServices().CreateLeaderboard(platform::sdk::LeaderboardDef{
            .id = _leaderboardId,
            .userScope = platform::sdk::UserScope::Global,
            .timeScope = platform::sdk::TimeScope::AllTime,
            .firstRank = 1,
            .count = 10,
        });
    _leaderboard->LoadScores([life = std::weak_ptr<void>(_life), cb = std::move(cb)](bool ok) {
        if (!ok) platform::Debug::LogWarning("services: the leaderboard could not be loaded");
        if (!life.expired() && cb) cb();
    });
}

void VantaServiceCtrl::CustomShowAdsEvent(const std::string& type) {
    CustomEvent("ad_start", {{"ad_type", type}});
}

void VantaServiceCtrl::CustomScoreEvent(int32_t score, bool continued) {
    CustomEvent("score", {{"score", score}, {"continued", continued}});
}

void VantaServiceCtrl::CustomConsumeMoneyEvent(const std::string& type, int32_t count) {
    CustomEvent("consume_money", {{"type", type}, {"hasCount", count}});
}

void VantaServiceCtrl::CustomEvent(const std::string& eventName,
                                   const std::map<std::string, std::any>& eventData) {
    if (ProtoType()) return;
    platform::sdk::AnalyticsParams params;
    for (const auto& [key, value] : eventData) {
        // A value of an unsupported type costs only that parameter; the event still goes out with
        // the others.
        if (auto converted = ToAnalytics(value))
            params.emplace(key, std::move(*converted));
        else
            platform::Debug::LogWarning("analytics: " + eventName + ": parameter \"" + key +
                                        "\" is of a kind analytics cannot carry; left out");
    }
    SdkHub::analytics().CustomEvent(eventName, params);
}

void VantaServiceCtrl::SetUser(const std::string& userId) {
    SdkHub::analytics().SetUserId(userId);
}

void VantaServiceCtrl::ReadReviewVersions(const char* fallback) {
    auto& analytics = SdkHub::analytics();
    auto read = [&](const char* key) {
        // An empty remote value counts as missing, so the fallback is used for both.
        std::string v = analytics.RemoteString(key, "");
        return v.empty() ? std::string(fallback) : v;
    };
    _aosReviewVersion = read("aos_review_version");
    _iosReviewVersion = read("ios_review_version");
}

void VantaServiceCtrl::FetchAsync() {
    auto reread = [this, life = std::weak_ptr<void>(_life)] {
        if (!life.expired()) ReadReviewVersions("");
    };
    // The same reader serves both notifications. It passes an empty fallback, so after a
    // notification a missing key yields an empty version, not the default.
    SdkHub::analytics().SubscribeRemoteSettings(reread, reread);
    // Gives both versions a usable value at once, before any notification or server answer
    // arrives.
    ReadReviewVersions(kDefaultReviewVersion);
    if (!_server) return;
    _server->Settings([this, life = std::weak_ptr<void>(_life)](const DashlineServer::Result& r,
                                                                const std::string& aos,
                                                                const std::string& ios) {
        if (life.expired()) return;
        if (!r.ok) {
            platform::Debug::LogWarning("online: no remote settings: " +
                                        platform::LogText::Escape(r.reason));
            return;
        }
        // The server's values replace those read above as they come, with no fallback for an empty
        // one; a failed call leaves the earlier values in place.
        _aosReviewVersion = aos;
        _iosReviewVersion = ios;
    });
}

}  // namespace game
