#pragma once
// The game's side of three outside services: game services (sign-in, one global all-time
// leaderboard), analytics (custom events, the user id) and the analytics service's remote
// settings (two review-version texts). The services are those of platform::sdk::SdkHub.
//
// With the settings table's _protoType on, no analytics event is sent and the leaderboard
// connection is skipped. MyScore only grows. Answers of the services come on the main thread.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/game_types.h"

namespace platform::sdk {
class Leaderboard;
}

namespace game {

struct DashlineConfig;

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
    static void CustomEvent(const std::string& eventName, const std::map<std::string, std::any>& eventData);
    static void SetUser(const std::string& userId);

    // Subscribes to the remote settings' notifications and reads both review versions now
    // (kDefaultReviewVersion for a missing or empty value; later re-reads keep an empty one).
    void FetchAsync();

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
    std::shared_ptr<void> _life = std::make_shared<int>(0);  // answers after we are gone are dropped
};

}  // namespace game
