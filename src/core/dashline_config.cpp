#include "core/dashline_config.h"

#include <cmath>

#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace game {

namespace {

void Warn(const char* key, const std::string& why) {
    platform::Debug::LogWarning(std::string("config: ") + DashlineConfig::kPath + ": " + key + " " + why);
}

void ReadNumber(const platform::JsonValue& root, const char* key, double& out) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>()))
        out = it->get<double>();
    else
        Warn(key, "is not a number; using " + std::to_string(out));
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
    DashlineConfig config;
    const auto text = platform::Resources::LoadText(kPath);
    if (!text) return config;
    try {
        const platform::JsonValue root = platform::Json::Parse(*text);
        if (!root.is_object()) {
            platform::Debug::LogWarning(std::string("config: ") + kPath + " is not an object; using defaults");
            return config;
        }
        ReadNumber(root, "autosaveSec", config.autosaveSec);
        ReadNumber(root, "adLoadLatencySec", config.adLoadLatencySec);
        ReadNumber(root, "adFillRate", config.adFillRate);
        ReadNumber(root, "adVideoSec", config.adVideoSec);
        ReadNumber(root, "adInterstitialSec", config.adInterstitialSec);
        ReadNumber(root, "adSkipAfterSec", config.adSkipAfterSec);
        ReadText(root, "adBannerId", config.adBannerId);
        ReadText(root, "adInterstitialId", config.adInterstitialId);
        ReadText(root, "adVideoId", config.adVideoId);
        ReadText(root, "videoAdAndroidGameId", config.videoAdAndroidGameId);
        ReadText(root, "videoAdIosGameId", config.videoAdIosGameId);
        ReadText(root, "leaderboardId", config.leaderboardId);
        ReadText(root, "attributionAppToken", config.attributionAppToken);
        ReadText(root, "webApiHost", config.webApiHost);
    } catch (const platform::JsonError& e) {
        platform::Debug::LogWarning(std::string("config: ") + kPath + ": " + e.what() + "; using defaults");
    }
    return config;
}

}  // namespace game
