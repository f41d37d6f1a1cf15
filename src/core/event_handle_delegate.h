#pragma once
// Event-bus listeners and their multicast value.
//
// A listener's identity is (object, member function): Bind(this, &LobbyUi::OnUpdateUi) made twice
// gives two equal values, so a screen can unregister with a freshly built callback. Listeners are
// trivially copyable (object pointer, member-pointer bytes, a thunk), so dispatch copies them
// without allocating. A listener's object must outlive its registration (screens unregister when
// they close, and every scene change clears the bus).

#include <array>
#include <cstring>
#include <vector>

#include "core/event_msg.h"

namespace game {

class EventListener {
public:
    EventListener() = default;

    template <class C>
    static EventListener Bind(C* object, void (C::*method)(const EventMsg&)) {
        static_assert(sizeof(method) <= kMemberBytes, "member pointer too large");
        EventListener l;
        l.object_ = object;
        std::memcpy(l.member_.data(), &method, sizeof(method));
        l.thunk_ = [](void* o, const unsigned char* bytes, const EventMsg& msg) {
            void (C::*m)(const EventMsg&);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<C*>(o)->*m)(msg);
        };
        return l;
    }
    // A free function listener; its identity is the function.
    static EventListener Function(void (*fn)(const EventMsg&));

    void operator()(const EventMsg& msg) const {
        if (thunk_) thunk_(object_, member_.data(), msg);
    }
    explicit operator bool() const { return thunk_ != nullptr; }
    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a.object_ == b.object_ && a.thunk_ == b.thunk_ && a.member_ == b.member_;
    }

private:
    static constexpr size_t kMemberBytes = 16;
    using Thunk = void (*)(void*, const unsigned char*, const EventMsg&);
    void* object_ = nullptr;
    std::array<unsigned char, kMemberBytes> member_{};
    Thunk thunk_ = nullptr;
};

// Several listeners combined; registration order is call order.
class EventHandleDelegate {
public:
    EventHandleDelegate() = default;
    explicit EventHandleDelegate(EventListener l) { listeners_.push_back(l); }

    void Add(EventListener l) { listeners_.push_back(l); }
    // Removes the last occurrence of an equal listener; false when there is none.
    bool RemoveLast(const EventListener& l);
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }
    const std::vector<EventListener>& listeners() const { return listeners_; }

private:
    std::vector<EventListener> listeners_;
};

}  // namespace game
