#pragma once
// The game's side of three outside services: game services (sign-in, one global all-time
// leaderboard), analytics (custom events, the user id) and the analytics service's remote
// settings (two review-version texts). The services are those of platform::sdk::SdkHub.
//
// With the settings table's _protoType on, no analytics event is sent and the leaderboard
// connection is skipped. MyScore only grows. Answers of the services come on the main thread.
//
// Online. When a Dashline server is named (DashlineConfig::server), the game services are the
// server's (ServerGameServices) and StartOnline, at the first scene, signs in anonymously, reads
// the remote settings and looks at the cloud save: one that is newer than what this device last
// synced and further on is offered to the player once (CloudSync). From then on Update reports
// the player's level whenever it rose, after backing the progress up to the cloud when the cloud
// holds nothing newer from another device, so the score the server sees is one the account's
// cloud save backs. Without a server none of this runs and the game is exactly as offline.
//
// The score is the player's level: a whole number that only grows, is the game's own measure of
// how far a player has come (gold and distance grow without bound and reset in meaning with every
// arena), and can be checked by the server against the account's cloud save.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/game_types.h"

namespace platform::sdk {
class Leaderboard;
}

namespace game {

struct CloudMeta;
class ServerAnalytics;
struct DashlineConfig;
class DashlineServer;

class VantaServiceCtrl {
  public:
    static constexpr const char* kDefaultReviewVersion = "0.0.1";

    explicit VantaServiceCtrl(const DashlineConfig& config);
    ~VantaServiceCtrl();
    VantaServiceCtrl(const VantaServiceCtrl&) = delete;
    VantaServiceCtrl& operator=(const VantaServiceCtrl&) = delete;

    bool Authenticated() const;
    // Signed in and above MyScore: reported; MyScore follows once the service confirms.
    void ReportScore(int32_t score);
    // Nothing (cb not called) with _protoType on or forceConnect false. Otherwise loads the
    // leaderboard, signing in first when needed (whatever the outcome of the sign-in).
    void ConnectLeaderBoard(bool forceConnect, VoidCallback cb);
    // Creates the leaderboard on first use (global, all time, ranks 1 to 10), loads its scores,
    // then calls cb whether or not that worked.
    void LoadLeaderboard(VoidCallback cb);
    void ProcLeaderBoard(VoidCallback cb) { LoadLeaderboard(std::move(cb)); }

    // Analytics; nothing is sent with _protoType on.
    static void CustomShowAdsEvent(const std::string& type);
    static void CustomScoreEvent(int32_t score, bool continued);
    static void CustomConsumeMoneyEvent(const std::string& type, int32_t count);
    // Values of kinds analytics cannot carry (anything but bool, whole numbers, floating
    // numbers and texts) are left out with a warning.
    static void CustomEvent(const std::string& eventName,
                            const std::map<std::string, std::any>& eventData);
    static void SetUser(const std::string& userId);

    // Subscribes to the remote settings' notifications and reads both review versions now
    // (kDefaultReviewVersion for a missing or empty value; later re-reads keep an empty one).
    // With a server, its answer is such a re-read.
    void FetchAsync();

    // Online (see above); nothing without a server.
    static constexpr double kReportRetrySec = 300;
    void StartOnline();
    void Update();
    // The game goes to the background or quits: waiting analytics go to the server now.
    void FlushAnalytics();
    // The client of the named server, or null when the game is offline.
    DashlineServer* server() const { return _server.get(); }
    // The server's analytics queue (null offline).
    ServerAnalytics* serverAnalytics() const { return _analytics.get(); }
    // The cloud save's meta as last seen (none: no cloud save, or not looked at yet).
    const std::optional<CloudMeta>& cloudMeta() const;
    bool cloudChecked() const { return _cloudChecked; }
    // A cloud save of this meta now exists (uploaded or loaded by this device).
    void SetCloudMeta(const CloudMeta& meta);
    // The account changed (a link code joined another one): the cloud save is not known yet.
    void ClearCloudMeta();
    // Tests: the cloud meta as last seen, to set "none" after a look.
    std::optional<CloudMeta>* cloudMetaForTest() { return _cloudMeta.get(); }

    int32_t MyScore() const { return _myScore; }
    const std::string& AosReviewVersion() const { return _aosReviewVersion; }
    const std::string& IosReviewVersion() const { return _iosReviewVersion; }
    const platform::sdk::Leaderboard* leaderboard() const { return _leaderboard.get(); }
    const std::string& leaderboardId() const { return _leaderboardId; }

  private:
    static bool ProtoType();
    void SignIn(VoidCallback cont);
    void ReadReviewVersions(const char* fallback);

    std::string _leaderboardId;
    std::shared_ptr<platform::sdk::Leaderboard> _leaderboard;
    int32_t _myScore = 0;
    std::string _aosReviewVersion;
    std::string _iosReviewVersion;
    void UseServer(const std::string& named);
    // Uses the page's own origin once its /health answers as a Dashline server's.
    void ProbeOrigin(const std::string& origin);
    void CheckCloudAtStart();
    void ReportLevel(int32_t level);

    std::shared_ptr<DashlineServer> _server;
    std::shared_ptr<ServerAnalytics> _analytics;
    std::string _originToProbe;
    std::unique_ptr<std::optional<CloudMeta>> _cloudMeta;
    bool _cloudChecked = false;
    bool _reporting = false;
    double _retryAtSec = 0;
    std::shared_ptr<void> _life =
        std::make_shared<int>(0);  // answers after we are gone are dropped
};

}  // namespace game
