#pragma once
// Analytics kept on this machine.
//
// Events are JSON lines appended to "<data dir>/analytics.jsonl", one object per event:
//   {"time":"2024-05-01T12:00:00Z","user":"local-…"|null,"event":"ad_start","params":{"ad_type":"Video"}}
// The time is UTC from DateTime (so an injected clock shows in the file).
//
// Remote settings come from "<data dir>/remote-settings.json" when it is there, an object of
// texts: {"aos_review_version": "1.2.0"}. It is read on first use, only when it is a regular
// file of at most kMaxRemoteSettingsBytes. A file that is not such an
// object is one error line and no remote settings (every key falls back); a member that is not a
// text is one error line and that key falls back. Subscribing delivers "updated" (when the file
// had settings) and "completed" on the next Update, as a fetch would.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics_sdk.h"

namespace platform::sdk {

class LocalAnalytics : public AnalyticsSdk {
  public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kRemoteSettingsFile = "remote-settings.json";
    // A few dozen short texts; a larger file is refused (one error line, the defaults).
    static constexpr size_t kMaxRemoteSettingsBytes = 256 << 10;

    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void CustomEvent(std::string_view name, const AnalyticsParams& params) override;
    std::string RemoteString(std::string_view key, std::string_view fallback) const override;
    void SubscribeRemoteSettings(std::function<void()> updated,
                                 std::function<void()> completed) override;

    void Update();

    // The line CustomEvent would append (without the line break).
    std::string EventLine(std::string_view name, const AnalyticsParams& params) const;
    const std::string& userId() const { return userId_; }

    // Appends `line` (ending in a line break) to `file` as a whole or not at all: a write cut
    // short (a full disk, a size limit) is truncated back to where the file ended. The file must
    // be a regular file; it is made 0600. False with the reason otherwise.
    static bool AppendWholeLine(const std::filesystem::path& file, std::string_view line,
                                std::string& why);

  private:
    void LoadRemote() const;

    std::string userId_;
    bool writeWarned_ = false;
    mutable std::optional<std::map<std::string, std::string, std::less<>>> remote_;
    std::vector<std::function<void()>> updated_;
    std::vector<std::function<void()>> completed_;
    bool fetchPending_ = false;
};

}  // namespace platform::sdk
