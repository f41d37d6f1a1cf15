#pragma once
// Analytics on a Dashline server: every event is still appended to this device's own file (the
// local analytics, whose remote settings stay the fallback too), and is also queued for the
// server's "events" operation, which takes batches of at most kMaxBatch events.
//
// Sending never stands in the way of play: a batch goes in the background (no connecting popup)
// once kBatchSize events are waiting or the oldest has waited kMaxWaitSec, one batch at a time.
// A failed send keeps its events queued and waits (kRetrySec, doubling up to kMaxRetrySec)
// before the next try; a batch the server refuses as malformed or too large (codes 1 and 4) is
// dropped, as it would fail again. The queue holds at most kMaxQueued events: past that the
// oldest go (one warning line per run of losses) — a server away for a long time costs the
// events beyond that cap, never memory. An event carries its time, name and parameters only:
// the account is the call's, and no address or secret is ever put in one.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/json/json.h"
#include "platform/sdk/analytics_sdk.h"

namespace game {

class DashlineServer;

class ServerAnalytics : public platform::sdk::AnalyticsSdk {
  public:
    static constexpr size_t kBatchSize = 20;
    static constexpr size_t kMaxBatch = 100;
    static constexpr size_t kMaxBatchBytes = 60 << 10;  // under the server's 64 KiB
    static constexpr size_t kMaxQueued = 1000;
    static constexpr double kMaxWaitSec = 30;
    static constexpr double kRetrySec = 30;
    static constexpr double kMaxRetrySec = 600;

    // `local` keeps the device's own record and the remote settings' fallback.
    ServerAnalytics(std::weak_ptr<DashlineServer> server,
                    std::shared_ptr<platform::sdk::AnalyticsSdk> local);
    ~ServerAnalytics() override;

    void SetUserId(const std::string& userId) override;
    void CustomEvent(std::string_view name, const platform::sdk::AnalyticsParams& params) override;
    std::string RemoteString(std::string_view key, std::string_view fallback) const override;
    void SubscribeRemoteSettings(std::function<void()> updated,
                                 std::function<void()> completed) override;

    // Once a frame: sends a batch when one is due. `nowSec` is real time (unscaled).
    void Update(double nowSec);
    // Sends what waits now (the game goes to the background or quits), unless a send runs or a
    // retry waits.
    void FlushSoon(double nowSec);

    size_t queued() const { return _queue.size(); }
    size_t dropped() const { return _dropped; }
    bool sending() const { return _sending; }

  private:
    struct Queued {
        platform::JsonValue event;  // {"time", "event", "params"}
        size_t bytes = 0;
        double queuedAtSec = 0;
    };
    void Send(double nowSec);

    std::weak_ptr<DashlineServer> _server;
    std::shared_ptr<platform::sdk::AnalyticsSdk> _local;
    std::deque<Queued> _queue;
    size_t _dropped = 0;
    bool _dropWarned = false;
    bool _sending = false;
    double _lastNowSec = 0;
    double _retryAtSec = 0;
    double _retryDelaySec = kRetrySec;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
