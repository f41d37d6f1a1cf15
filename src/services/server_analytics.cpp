/*
 * Hands each event to the local analytics and also queues it for the server. CustomEvent fills the
 * queue, Update and FlushSoon decide when to send, and the callback in Send removes settled events
 * or sets a later retry. One batch is in flight at a time, marked by _sending, and its events stay
 * queued until the answer unless the queue overflows. Update also supplies the clock by which
 * events age, so it has to be called regularly.
 */
#include "services/server_analytics.h"

#include <algorithm>
#include <variant>

#include "platform/app/debug.h"
#include "services/cloud_sync.h"
#include "services/dashline_server.h"

namespace game {

namespace {

platform::JsonValue AnalyticsParamsJson(const platform::sdk::AnalyticsParams& params) {
    platform::JsonValue out = platform::JsonValue::object();
    for (const auto& entry : params) {
        const std::string& key = entry.first;
        std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
    }
    return out;
}

}  // namespace

ServerAnalytics::ServerAnalytics(std::weak_ptr<DashlineServer> server,
                                 std::shared_ptr<platform::sdk::AnalyticsSdk> local)
    : _server(std::move(server)), _local(std::move(local)) {}

ServerAnalytics::~ServerAnalytics() = default;

void ServerAnalytics::SetUserId(const std::string& userId) {
    if (_local) _local->SetUserId(userId);
}

void ServerAnalytics::CustomEvent(std::string_view name,
                                  const platform::sdk::AnalyticsParams& params) {
    if (_local) _local->CustomEvent(name, params);
    Queued q;
    q.event = platform::JsonValue{{"time", CloudSync::NowUnixSec()},
                                  {"event", std::string(name.substr(0, 64))},
                                  {"params", AnalyticsParamsJson(params)}};
    // The extra byte is for the comma that separates events in the batch.
    q.bytes =
        q.event.dump(-1, ' ', false, platform::JsonValue::error_handler_t::replace).size() + 1;
    // CustomEvent is given no clock, so the time of the last Update or FlushSoon stands in.
    q.queuedAtSec = _lastNowSec;
    if (q.bytes > kMaxBatchBytes) {
        platform::Debug::LogWarning("analytics: the event \"" +
                                    q.event["event"].get<std::string>() +
                                    "\" is too large for the server; kept on this device only");
        return;
    }
    _queue.push_back(std::move(q));
    // _dropped counts what leaves at the front, so a batch in flight can tell how many of its
    // events are already gone.
    while (_queue.size() > kMaxQueued) {
        _queue.pop_front();
        ++_dropped;
        if (!_dropWarned) {
            _dropWarned = true;
            platform::Debug::LogWarning(
                "analytics: the server has not taken events for a while; the oldest are "
                "dropped (they stay in this device's file)");
        }
    }
}

std::string ServerAnalytics::RemoteString(std::string_view key, std::string_view fallback) const {
    return _local ? _local->RemoteString(key, fallback) : std::string(fallback);
}

void ServerAnalytics::SubscribeRemoteSettings(std::function<void()> updated,
                                              std::function<void()> completed) {
    if (_local) _local->SubscribeRemoteSettings(std::move(updated), std::move(completed));
}

void ServerAnalytics::Update(double nowSec) {
    _lastNowSec = nowSec;
    if (_sending || _queue.empty() || nowSec < _retryAtSec) return;
    // A short queue waits until its oldest event has aged kMaxWaitSec; a full batch goes at once.
    if (_queue.size() < kBatchSize && nowSec - _queue.front().queuedAtSec < kMaxWaitSec) return;
    Send(nowSec);
}

// Skips the size and age test of Update but still respects a running request and the retry delay.
void ServerAnalytics::FlushSoon(double nowSec) {
    _lastNowSec = nowSec;
    if (_sending || _queue.empty() || nowSec < _retryAtSec) return;
    Send(nowSec);
}

void ServerAnalytics::Send(double nowSec) {
    auto server = _server.lock();
    if (!server || !server->signedIn()) return;
    platform::JsonValue batch = platform::JsonValue::array();
    // Starts at 2 for the brackets. Events of 10 and 20 bytes count as 2 + 11 + 21 = 34, one more
    // than the 33 sent, as the last has no comma.
    size_t bytes = 2, count = 0;
    for (const Queued& q : _queue) {
        if (count == kMaxBatch || bytes + q.bytes > kMaxBatchBytes) break;
        batch.push_back(q.event);
        bytes += q.bytes;
        ++count;
    }
    // Must be set before SendEvents, which can call back before it returns; set afterwards, it
    // would stay true and stop all sending.
    _sending = true;
    // The events sent are the first `count` of the queue: new ones only join at its back, and
    // drops at its front are counted against the batch when it answers.
    const size_t droppedBefore = _dropped;
    server->SendEvents(batch, [this, life = std::weak_ptr<int>(_life), count, droppedBefore,
                               nowSec](const DashlineServer::Result& r) {
        if (life.expired()) return;
        _sending = false;
        // With 20 events sent and 3 dropped from the front meanwhile, 17 of the batch are left to
        // erase; erasing 20 would take 3 unsent ones.
        const size_t alreadyGone = std::min(count, _dropped - droppedBefore);
        const size_t settled = count - alreadyGone;
        // The same batch would be refused again and hold up the queue, so it is removed like an
        // accepted one.
        const bool refused =
            r.code == DashlineServer::kBadRequest || r.code == DashlineServer::kTooLarge;
        if (r.ok || refused) {
            if (refused)
                platform::Debug::LogWarning("analytics: the server refused a batch of " +
                                            std::to_string(count) + " events (ResultCode " +
                                            std::to_string(r.code) + "); dropped");
            _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(settled, _queue.size())));
            _retryDelaySec = kRetrySec;
            _retryAtSec = 0;
            _dropWarned = false;
            return;
        }
        // The answer may come long after nowSec, so the delay counts from the latest known time.
        // The delay doubles with each failure up to kMaxRetrySec.
        _retryAtSec = std::max(nowSec, _lastNowSec) + _retryDelaySec;
        _retryDelaySec = std::min(_retryDelaySec * 2, kMaxRetrySec);
    });
}

}  // namespace game
