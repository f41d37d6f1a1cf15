#include "core/dashline_config.h"

#include <cmath>
#include <limits>

#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"
#include "platform/text/log_text.h"

namespace game {

namespace {

constexpr double kMaxFinite = std::numeric_limits<double>::max();
// An advert's load time and lengths: an hour is already far past any real one, and keeps the
// countdown's whole seconds within an int.
constexpr double kMaxAdSec = 3600;

void Warn(const char* key, const std::string& why) {
    platform::Debug::LogWarning(std::string("config: ") + DashlineConfig::kPath + ": " + key + " " +
                                why);
}

// A number within [lo, hi]; anything else (a text, a boolean, a value out of range, which
// also covers 1e308 where a length in seconds is meant) keeps the default with one warning.
void ReadNumber(const platform::JsonValue& root, const char* key, double& out, double lo,
                double hi) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number())
        return Warn(key, "is not a number; using " + platform::Json::ValueText(out));
    const double v = it->get<double>();
    if (!(v >= lo && v <= hi))  // NaN fails too
        return Warn(key, platform::Json::ValueText(*it) + " is outside " +
                             platform::Json::ValueText(lo) + ".." + platform::Json::ValueText(hi) +
                             "; using " + platform::Json::ValueText(out));
    out = v;
}

void ReadText(const platform::JsonValue& root, const char* key, std::string& out) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Warn(key, "is not a text; using the default");  // ids are not repeated in the log
}

}  // namespace

DashlineConfig DashlineConfig::Load() {
    DashlineConfig config = LoadFile();
    if (!serverOverride_.empty()) config.server = serverOverride_;
    return config;
}

DashlineConfig DashlineConfig::LoadFile() {
    DashlineConfig config;
    std::string why;
    const auto text = platform::Resources::LoadText(kPath, why);
    if (!text) {
        // No file is the usual case; one that is there and cannot be read is said.
        if (why != "the file is missing")
            platform::Debug::LogWarning(std::string("config: ") + kPath + ": " +
                                        platform::LogText::Escape(why) + "; using defaults");
        return config;
    }
    try {
        const platform::JsonValue root = platform::Json::Parse(*text);
        if (!root.is_object()) {
            platform::Debug::LogWarning(std::string("config: ") + kPath +
                                        " is not an object; using defaults");
            return config;
        }
        // Any finite number: 0 or less turns autosave off.
        ReadNumber(root, "autosaveSec", config.autosaveSec, -kMaxFinite, kMaxFinite);
        ReadNumber(root, "adLoadLatencySec", config.adLoadLatencySec, 0, kMaxAdSec);
        ReadNumber(root, "adFillRate", config.adFillRate, 0, 1);
        ReadNumber(root, "adVideoSec", config.adVideoSec, 0, kMaxAdSec);
        ReadNumber(root, "adInterstitialSec", config.adInterstitialSec, 0, kMaxAdSec);
        ReadNumber(root, "adSkipAfterSec", config.adSkipAfterSec, 0, kMaxAdSec);
        ReadText(root, "adBannerId", config.adBannerId);
        ReadText(root, "adInterstitialId", config.adInterstitialId);
        ReadText(root, "adVideoId", config.adVideoId);
        ReadText(root, "videoAdAndroidGameId", config.videoAdAndroidGameId);
        ReadText(root, "videoAdIosGameId", config.videoAdIosGameId);
        ReadText(root, "leaderboardId", config.leaderboardId);
        ReadText(root, "attributionAppToken", config.attributionAppToken);
        ReadText(root, "webApiHost", config.webApiHost);
        ReadText(root, "server", config.server);
    } catch (const platform::JsonError& e) {
        platform::Debug::LogWarning(std::string("config: ") + kPath + ": " +
                                    platform::LogText::Escape(e.what()) + "; using defaults");
    }
    return config;
}

}  // namespace game
