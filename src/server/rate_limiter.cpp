/*
 * Gives each key a bucket of tokens that refills with time and pays one per allowed call, split
 * into shards with their own mutex so that keys in different shards do not wait for each other.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace server {

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
    Shard& shard = shards_[std::hash<std::string_view>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    auto refill = [&](Bucket& b) {
        const double seconds = std::chrono::duration<double>(now - b.last).count();
        if (seconds > 0) b.tokens = std::min(limit_.burst, b.tokens + seconds * limit_.perSecond);
        // Never moves back, so an older now cannot credit the same time twice.
        b.last = std::max(b.last, now);
    };
    const std::string name(key);
    auto it = shard.buckets.find(name);
    if (it == shard.buckets.end()) {
        // Buckets that have refilled go first: a full one equals a new one, so forgetting it
        // changes nothing.
        if (shard.buckets.size() >= maxKeys_ / kShards + 1) {
            for (auto at = shard.buckets.begin(); at != shard.buckets.end();) {
                refill(at->second);
                at = at->second.tokens >= limit_.burst ? shard.buckets.erase(at) : std::next(at);
            }
            if (shard.buckets.size() >= maxKeys_ / kShards + 1) shard.buckets.clear();
        }
        it = shard.buckets.emplace(name, Bucket{limit_.burst, now}).first;
    }
    Bucket& b = it->second;
    refill(b);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace server
