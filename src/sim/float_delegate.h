#pragma once
// A multicast callback taking one float, for per-frame hooks such as the scene's UI update.
//
// A listener's identity is (object, member function), so a screen removes itself with a freshly
// bound value. Invoke calls the listeners registered when it begins, in registration order;
// adding or removing during a call takes effect from the next call. After the first calls it
// allocates nothing.

#include <array>
#include <cstring>
#include <vector>

namespace game {

class FloatDelegate {
public:
    class Listener {
    public:
        template <class C>
        static Listener Bind(C* object, void (C::*method)(float)) {
            static_assert(sizeof(method) <= kMemberBytes, "member pointer too large");
            Listener l;
            l.object_ = object;
            std::memcpy(l.member_.data(), &method, sizeof(method));
            l.thunk_ = [](void* o, const unsigned char* bytes, float v) {
                void (C::*m)(float);
                std::memcpy(&m, bytes, sizeof(m));
                (static_cast<C*>(o)->*m)(v);
            };
            return l;
        }
        void operator()(float v) const {
            if (thunk_) thunk_(object_, member_.data(), v);
        }
        friend bool operator==(const Listener& a, const Listener& b) {
            return a.object_ == b.object_ && a.thunk_ == b.thunk_ && a.member_ == b.member_;
        }

    private:
        static constexpr size_t kMemberBytes = 16;
        using Thunk = void (*)(void*, const unsigned char*, float);
        void* object_ = nullptr;
        std::array<unsigned char, kMemberBytes> member_{};
        Thunk thunk_ = nullptr;
    };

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
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    void Invoke(float v) {
        calling_.assign(listeners_.begin(), listeners_.end());
        for (const Listener& l : calling_) l(v);
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> calling_;
};

}  // namespace game
