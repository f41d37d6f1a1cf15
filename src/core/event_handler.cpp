/*
 * Keeps a listener table by message kind beside a ring of waiting messages. PushEventMsg writes at
 * the tail; DispatchEventMsg takes one message from the head, calls a copy of its kind's listeners
 * and then drops the dead ones. An entry is erased once its last listener goes, which keeps
 * HasListeners true to its name.
 */
#include "core/event_handler.h"

namespace game {

void EventHandler::RegisterEventListener(GameEventType type, EventListener listener) {
    auto it = _eventHandlerList.find(type);
    if (it != _eventHandlerList.end())
        it->second.Add(listener);
    else
        _eventHandlerList.emplace(type, EventHandleDelegate(listener));
}

void EventHandler::UnregisterEventListener(GameEventType type, const EventListener& listener) {
    auto it = _eventHandlerList.find(type);
    if (it == _eventHandlerList.end()) return;
    it->second.Remove(listener);
    if (it->second.empty()) _eventHandlerList.erase(it);
}

void EventHandler::PushEventMsg(EventMsg msg) {
    // Growing first also keeps the modulo below from dividing by zero. Messages move in queue
    // order: with 16 slots and head_ at 5, old slot 5 becomes 0 and old slot 4 becomes 15.
    if (count_ == _eventQueue.size()) {
        std::vector<EventMsg> bigger(_eventQueue.empty() ? 16 : _eventQueue.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(_eventQueue[(head_ + i) % _eventQueue.size()]);
        _eventQueue.swap(bigger);
        head_ = 0;
    }
    _eventQueue[(head_ + count_) % _eventQueue.size()] = std::move(msg);
    ++count_;
}

void EventHandler::DispatchEventMsg() {
    if (count_ == 0) return;
    // The message leaves the ring before any listener runs, so a listener can push, even forcing
    // growth, without disturbing it.
    EventMsg msg = std::move(_eventQueue[head_]);
    _eventQueue[head_] = EventMsg{};
    head_ = (head_ + 1) % _eventQueue.size();
    --count_;
    auto it = _eventHandlerList.find(msg._evtType);
    if (it == _eventHandlerList.end()) return;
    calling_.assign(it->second.listeners().begin(), it->second.listeners().end());
    // A nested dispatch cannot happen (one per frame), so the scratch list is ours for the loop.
    // A listener may change the table, so the kind is looked up again to drop the dead ones.
    bool dead = false;
    for (size_t i = 0; i < calling_.size(); ++i)
        if (!calling_[i](msg)) dead = true;
    if (!dead) return;
    it = _eventHandlerList.find(msg._evtType);
    if (it == _eventHandlerList.end()) return;
    it->second.RemoveDead();
    if (it->second.empty()) _eventHandlerList.erase(it);
}

void EventHandler::Clear() {
    _eventHandlerList.clear();
    for (auto& m : _eventQueue) m = EventMsg{};
    head_ = count_ = 0;
}

}  // namespace game
