#include "platform/sdk/local_analytics.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/time/date_time.h"

namespace platform::sdk {

namespace {

std::string UtcStamp() {
    const DateTime now = DateTime::UtcNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    return buf;
}

}  // namespace

std::string LocalAnalytics::EventLine(std::string_view name, const AnalyticsParams& params) const {
    JsonValue p = JsonValue::object();
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.first] = v; }, param.second);
    JsonValue line = {{"time", UtcStamp()},
                      {"user", userId_.empty() ? JsonValue(nullptr) : JsonValue(userId_)},
                      {"event", std::string(name)},
                      {"params", std::move(p)}};
    // Bytes that are not UTF-8 (a hand-made event name) are replaced, never a thrown dump.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::CustomEvent(std::string_view name, const AnalyticsParams& params) {
    const std::filesystem::path dir = Application::dataDir();
    const std::string line = EventLine(name, params) + "\n";
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // One write per line in append mode, so lines of one run never interleave or tear each other.
    std::FILE* f = dir.empty() ? nullptr : std::fopen((dir / kEventsFile).c_str(), "ab");
    const bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (f) std::fclose(f);
    if (!ok && !writeWarned_) {
        writeWarned_ = true;
        Debug::LogWarning("analytics: cannot append to " + (dir / kEventsFile).string() + "; events are dropped");
    }
}

void LocalAnalytics::LoadRemote() const {
    if (remote_) return;
    remote_.emplace();
    const auto path = Application::dataDir() / kRemoteSettingsFile;
    std::ifstream in(path, std::ios::binary);
    if (Application::dataDir().empty() || !in) return;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const JsonValue root = Json::Parse(text.str());
        if (!root.is_object()) throw JsonError("not an object of texts");
        for (const auto& [key, value] : root.items()) {
            if (value.is_string())
                (*remote_)[key] = value.get<std::string>();
            else
                Debug::LogError("analytics: " + path.string() + ": \"" + key + "\" is not a text; the default is used");
        }
    } catch (const JsonError& e) {
        remote_->clear();
        Debug::LogError("analytics: " + path.string() + ": " + e.what() + "; the defaults are used");
    }
}

std::string LocalAnalytics::RemoteString(std::string_view key, std::string_view fallback) const {
    LoadRemote();
    const auto it = remote_->find(key);
    return it != remote_->end() ? it->second : std::string(fallback);
}

void LocalAnalytics::SubscribeRemoteSettings(std::function<void()> updated, std::function<void()> completed) {
    if (updated) updated_.push_back(std::move(updated));
    if (completed) completed_.push_back(std::move(completed));
    fetchPending_ = true;
}

void LocalAnalytics::Update() {
    if (!fetchPending_) return;
    fetchPending_ = false;
    LoadRemote();
    // Copies: a handler may subscribe again.
    if (!remote_->empty())
        for (auto fn : std::vector(updated_)) fn();
    for (auto fn : std::vector(completed_)) fn();
}

}  // namespace platform::sdk
