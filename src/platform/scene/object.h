#pragma once
// Engine objects and the handles that outlive them.
//
// Every scene object and component is an `Object` with an id {index, generation} in one slot
// table. Destroying an object frees its slot and bumps the slot's generation, so a `Ref<T>` made
// earlier reads as null from then on instead of dangling; a recycled slot gets a new generation.
// Null is index 0. Raw pointers are for the duration of a call only; keep a Ref across frames.

#include <cstdint>
#include <functional>

namespace platform {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object with this id, or null when it is gone.
    static Object* Resolve(ObjectId id);
    // Live engine objects (tests check that nothing leaks).
    static size_t LiveCount();

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsValid() const { return Object::Resolve(id_) != nullptr; }
    explicit operator bool() const { return IsValid(); }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace platform
