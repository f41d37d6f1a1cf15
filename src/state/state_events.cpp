#include "state/state_events.h"

#include "core/event_params.h"

#include <memory>

#include "core/event_msg.h"
#include "core/game_mgr.h"

namespace game {
namespace {

void Push(GameEventType type, std::shared_ptr<EventParams> params) {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) return;
    mgr->PushEventMsg(params ? EventMsg(type, std::move(params), 0, 0) : EventMsg(type, 0, 0));
}

}  // namespace

void PushStateEvent(GameEventType type) { Push(type, nullptr); }

void PushStateEvent(GameEventType type, double amount) {
    PushStateEvent(type, event_params::Earned(amount));
}

void PushStateEvent(GameEventType type, EventParams params) {
    Push(type, std::make_shared<EventParams>(std::move(params)));
}

}  // namespace game
