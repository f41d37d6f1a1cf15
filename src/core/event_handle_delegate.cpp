/*
 * Stores a free function's pointer as raw bytes that a captureless thunk restores and calls, and
 * removes single listeners from a multicast list.
 */
#include "core/event_handle_delegate.h"

namespace game {

EventListener EventListener::Function(void (*fn)(const EventMsg&)) {
    EventListener l;
    static_assert(sizeof(fn) <= kMemberBytes);
    std::memcpy(l.member_.data(), &fn, sizeof(fn));
    l.thunk_ = [](void*, const unsigned char* bytes, const EventMsg& msg) {
        void (*f)(const EventMsg&);
        std::memcpy(&f, bytes, sizeof(f));
        f(msg);
    };
    return l;
}

bool EventHandleDelegate::RemoveLast(const EventListener& l) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (*it == l) {
            // A reverse iterator's base() lies one element further on, so it is advanced first to
            // make base() point at the match itself.
            listeners_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

}  // namespace game
