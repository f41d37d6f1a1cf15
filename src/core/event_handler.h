#pragma once
// The event bus: a component on the game manager's object. Messages queue up (unbounded) and are
// delivered one per frame by the manager's DispatchEventMsg; pushing never delivers. A message
// whose kind has no listener when it comes up is dropped. Listeners run in registration order
// and may push more messages (they wait behind the queue) or unregister (the call list of the
// message in progress is fixed when its dispatch begins).

#include <unordered_map>
#include <vector>

#include "core/event_handle_delegate.h"
#include "core/event_msg.h"
#include "platform/scene/component.h"

namespace game {

class EventHandler : public platform::Component {
  public:
    void RegisterEventListener(GameEventType type, EventListener listener);
    void UnregisterEventListener(GameEventType type, const EventListener& listener);
    void PushEventMsg(EventMsg msg);
    void DispatchEventMsg();
    void Clear();

    size_t queuedCount() const { return count_; }
    bool HasListeners(GameEventType type) const { return _eventHandlerList.count(type) != 0; }

  private:
    std::unordered_map<GameEventType, EventHandleDelegate> _eventHandlerList;
    // First-in first-out ring; grows by doubling and keeps its storage.
    std::vector<EventMsg> _eventQueue;
    size_t head_ = 0;
    size_t count_ = 0;
    std::vector<EventListener> calling_;
};

}  // namespace game
