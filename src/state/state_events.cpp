#include "state/state_events.h"

#include <memory>

#include "core/event_msg.h"
#include "core/event_params.h"
#include "core/game_mgr.h"

namespace game {
namespace {

void Push(GameEventType type, std::shared_ptr<EventParams> params) {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) return;
    // Null params pick the constructor without them.
    mgr->PushEventMsg(params ? EventMsg(type, std::move(params), 0, 0) : EventMsg(type, 0, 0));
}

// Parameter tables of "amount" messages, reused once no message holds them any more: a payout
// every second or two would otherwise make a table, its node and its key each time. Per thread,
// as each balance-run thread has a game of its own.
std::shared_ptr<EventParams> AmountParams(double amount) {
    constexpr size_t kKept = 8;
    thread_local std::shared_ptr<EventParams> kept[kKept];
    for (auto& p : kept) {
        if (!p)
            p = std::make_shared<EventParams>(event_params::Earned(amount));
        else if (p.use_count() != 1 || p->size() != 1 || !p->contains(event_params::kAmount))
            continue;
        else
            p->begin()->second = amount;
        return p;
    }
    return std::make_shared<EventParams>(
        event_params::Earned(amount));  // all eight are still queued
}

}  // namespace

void PushStateEvent(GameEventType type) {
    Push(type, nullptr);
}

void PushStateEvent(GameEventType type, double amount) {
    Push(type, AmountParams(amount));
}

void PushStateEvent(GameEventType type, EventParams params) {
    Push(type, std::make_shared<EventParams>(std::move(params)));
}

}  // namespace game
