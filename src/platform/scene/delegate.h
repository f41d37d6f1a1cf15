#pragma once
// Typed listeners and multicast delegates that know their target's lifetime.
//
// A Listener<Args...> is a member function of an engine object (a component, a scene object)
// held by handle, or a free function. A listener whose object is gone is never called: calling
// it answers false, and a Delegate drops it. Its identity is (object, member function) or the
// function, so binding the same pair twice gives equal values and a freshly built listener
// removes an earlier registration.
//
// Listeners are trivially copyable (an object id, the member pointer's bytes, a thunk), so a
// delegate that copies its list before calling it allocates nothing once its lists have grown.
//
// Delegate::Invoke calls the listeners registered when it begins, in registration order; adding
// or removing during a call takes effect from the next call.

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"

namespace platform {

template <class... Args>
class Listener {
  public:
    Listener() = default;

    template <class C>
    static Listener Bind(C* object, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>,
                      "a listener's object is an engine object, held by handle");
        static_assert(sizeof(method) <= kMemberBytes, "member pointer too large");
        Listener l;
        l.target_ = object ? object->id() : ObjectId{};
        std::memcpy(l.member_.data(), &method, sizeof(method));
        l.thunk_ = [](Object* o, const unsigned char* bytes, Args... args) {
            void (C::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<C*>(o)->*m)(args...);
        };
        return l;
    }
    // A free function; it has no object to outlive.
    static Listener Function(void (*fn)(Args...)) {
        static_assert(sizeof(fn) <= kMemberBytes);
        Listener l;
        std::memcpy(l.member_.data(), &fn, sizeof(fn));
        l.thunk_ = [](Object*, const unsigned char* bytes, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, bytes, sizeof(f));
            f(args...);
        };
        return l;
    }

    // Calls the listener; false (and nothing called) when its object is gone or it is empty.
    bool operator()(Args... args) const {
        if (!thunk_) return false;
        Object* o = nullptr;
        if (target_) {
            o = Object::Resolve(target_);
            if (!o) return false;
        }
        thunk_(o, member_.data(), args...);
        return true;
    }
    // False once the object is gone (a free function stays).
    bool alive() const { return thunk_ && (!target_ || Object::Resolve(target_) != nullptr); }
    explicit operator bool() const { return thunk_ != nullptr; }
    friend bool operator==(const Listener& a, const Listener& b) {
        return a.target_ == b.target_ && a.thunk_ == b.thunk_ && a.member_ == b.member_;
    }

  private:
    static constexpr size_t kMemberBytes = 16;
    using Thunk = void (*)(Object*, const unsigned char*, Args...);
    ObjectId target_;
    std::array<unsigned char, kMemberBytes> member_{};
    Thunk thunk_ = nullptr;
};

template <class... Args>
class Delegate {
  public:
    using Listener = platform::Listener<Args...>;

    Delegate() = default;
    explicit Delegate(Listener l) { listeners_.push_back(l); }

    void Add(Listener l) { listeners_.push_back(l); }
    // Removes the last equal listener; false when there is none.
    bool Remove(const Listener& l) {
        for (size_t i = listeners_.size(); i-- > 0;)
            if (listeners_[i] == l) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    // Drops the listeners whose object is gone.
    void RemoveDead() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }
    const std::vector<Listener>& listeners() const { return listeners_; }

    void Invoke(Args... args) {
        calling_.assign(listeners_.begin(), listeners_.end());
        bool dead = false;
        for (const Listener& l : calling_)
            if (!l(args...)) dead = true;
        if (dead) RemoveDead();
    }

  private:
    std::vector<Listener> listeners_;
    std::vector<Listener> calling_;
};

}  // namespace platform
