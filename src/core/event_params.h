#pragma once
// What each kind of bus message carries, typed, over the message's boxed parameter table: a
// sender builds the table here, a listener reads it back here, and the keys live nowhere else.
//
//   UpdateEarnedMoneyUi  "amount": double, the gold of one distance payout
//   ShowAfkPopup         "amount": double, the gold of the time away; "awaySec": double
//   ShowRankPopup        "rankings": the race's own shared list of finishing indices (the player
//                        is kInvalidValue), kept live; "firstPrice", "myPrice": double, gems
//
// A missing or mistyped parameter reads as nothing (0, or an empty list).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/event_msg.h"

namespace game::event_params {

inline constexpr const char* kAmount = "amount";
inline constexpr const char* kAwaySec = "awaySec";
inline constexpr const char* kRankings = "rankings";
inline constexpr const char* kFirstPrice = "firstPrice";
inline constexpr const char* kMyPrice = "myPrice";

using Rankings = std::shared_ptr<std::vector<int32_t>>;

inline EventParams Earned(double amount) {
    return EventParams{{kAmount, amount}};
}
inline EventParams Afk(double amount, double awaySec) {
    return EventParams{{kAmount, amount}, {kAwaySec, awaySec}};
}
inline EventParams Rank(Rankings rankings, double firstPrice, double myPrice) {
    return EventParams{
        {kRankings, std::move(rankings)}, {kFirstPrice, firstPrice}, {kMyPrice, myPrice}};
}

inline std::optional<double> AmountOf(const EventMsg& msg) {
    const double* v = msg.Param<double>(kAmount);
    return v ? std::optional<double>(*v) : std::nullopt;
}
inline double AwaySecOf(const EventMsg& msg) {
    const double* v = msg.Param<double>(kAwaySec);
    return v ? *v : 0;
}

struct RankParams {
    Rankings rankings;  // null when the message has none
    double firstPrice = 0;
    double myPrice = 0;
};
inline RankParams RankOf(const EventMsg& msg) {
    RankParams p;
    if (const Rankings* r = msg.Param<Rankings>(kRankings)) p.rankings = *r;
    if (const double* v = msg.Param<double>(kFirstPrice)) p.firstPrice = *v;
    if (const double* v = msg.Param<double>(kMyPrice)) p.myPrice = *v;
    return p;
}

}  // namespace game::event_params
