#pragma once
// The analytics service: custom events with parameters, the user id they are filed under, and
// the remote settings it hands out (texts by key, with update and completion notifications).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform::sdk {

using AnalyticsValue = std::variant<bool, int32_t, int64_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void CustomEvent(std::string_view name, const AnalyticsParams& params) = 0;

    // The remote setting `key`, or `fallback` when the settings do not have it.
    virtual std::string RemoteString(std::string_view key, std::string_view fallback) const = 0;
    // Notifications of the remote settings: `updated` when new values arrived, `completed` when
    // a fetch ended (with or without news). They stay subscribed for the process.
    virtual void SubscribeRemoteSettings(std::function<void()> updated,
                                         std::function<void()> completed) = 0;
};

}  // namespace platform::sdk
