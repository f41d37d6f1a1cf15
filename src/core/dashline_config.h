#pragma once
// Our own settings, beside the balance tables: "Json/dashline-config" (resources/Json/
// dashline-config.json), one object of optional members. A missing file or member gives the
// default; a malformed file gives the defaults with one warning, a member of the wrong kind or
// out of its range (below) its default with one warning. Nothing in it can stop the game.
//
// GameMgr reads it once at start and hands the parts what they need (the adverts, the game
// services, the autosave, attribution, the web client).
//
//   {"autosaveSec": 30, "adFillRate": 1.0, "adBannerId": "…", …}
//
// The publisher ids (ad units, video-ad game ids, leaderboard, attribution token, web host) are
// build settings of the accounts behind them: they live here, not in code.

#include <string>

namespace game {

struct DashlineConfig {
    // Seconds of play between two saves of the player state; 0 or less turns autosave off.
    // The advert numbers below take 0..3600 seconds (adFillRate 0..1).
    double autosaveSec = 30;

    // The local house adverts: seconds from a load request to its answer, the share of loads
    // that fill (0..1; lower it to see load failures and retries), the lengths of a rewarded and
    // of an interstitial advert, and when an interstitial may be skipped.
    double adLoadLatencySec = 0.5;
    double adFillRate = 1.0;
    double adVideoSec = 5;
    double adInterstitialSec = 3;
    double adSkipAfterSec = 2;

    // Display-ad unit ids ("publisher id/unit id"), replaced by the settings table's test ids in
    // test mode; the video-ad game ids (7 digits).
    std::string adBannerId = "pub-4096215837201655/3316902741";
    std::string adInterstitialId = "pub-4096215837201655/8124470396";
    std::string adVideoId = "pub-4096215837201655/5570193884";
    std::string videoAdAndroidGameId = "4471853";
    std::string videoAdIosGameId = "4471852";

    // The game-services leaderboard (18 characters) and the attribution app token (12 lower-case
    // letters and digits).
    std::string leaderboardId = "DLbrd0allTime00001";
    std::string attributionAppToken = "d4shl1ne7k2q";

    // The web API host; requests go to <host>/dev/<protocol>.
    std::string webApiHost = "https://api.dashline.invalid";

    // The Dashline server of the online services (sign-in, cloud save, the global ranking,
    // remote settings), e.g. "https://dash.example.org" or "http://127.0.0.1:8787". Empty: the
    // game stays offline and uses its local services only. `--server` (or the page's ?server=)
    // names one for a run and wins over the file.
    std::string server;
    // What the command line or the page named; empty leaves the file's choice.
    static void SetServerOverride(std::string url) { serverOverride_ = std::move(url); }
    static const std::string& serverOverride() { return serverOverride_; }

    static constexpr const char* kPath = "Json/dashline-config";
    static DashlineConfig Load();

  private:
    static DashlineConfig LoadFile();
    static inline std::string serverOverride_;
};

}  // namespace game
