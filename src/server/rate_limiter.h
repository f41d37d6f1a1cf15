#pragma once
// Token buckets by key (an account id or a client address): each key may make `burst` calls at
// once and then `perSecond` a second. Per process: each server counts only the calls it
// serves, so behind a load balancer spreading calls over N servers a client gets up to N times
// the rate. That keeps a database write off every request (the database is the part that does
// not scale out); the limits are set so that N times them is still harmless.
//
// Memory is bounded: when a table grows past `maxKeys`, keys whose bucket has refilled are
// dropped (they are indistinguishable from new ones), and if that frees nothing the table is
// cleared — a flood of fresh keys then costs the limit its memory, never the server its RAM.
// Thread-safe; keys are spread over shards so request threads rarely wait for each other.

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

struct RateLimit {
    double perSecond = 10;
    double burst = 30;
};

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit, size_t maxKeys = 200000)
        : limit_(limit), maxKeys_(maxKeys) {}

    // Takes one call's token for `key`; false when it has none left.
    bool Allow(std::string_view key) { return Allow(key, Clock::now()); }
    bool Allow(std::string_view key, Clock::time_point now);

  private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr size_t kShards = 16;

    RateLimit limit_;
    size_t maxKeys_;
    std::array<Shard, kShards> shards_;
};

}  // namespace server
