#pragma once
// Engine objects and the handles that outlive them.
//
// Every scene object and component is an `Object` with an id {index, generation} in one slot
// table. Destroying an object frees its slot and bumps the slot's generation, so a `Ref<T>` made
// earlier reads as null from then on instead of dangling; a recycled slot gets a new generation.
// Null is index 0. Raw pointers are for the duration of a call only; keep a Ref across frames.

#include <cstdint>
#include <functional>

#include "platform/scene/block_pool.h"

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

    // Scene objects and components come from the scene's block pool (block_pool.h).
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }

    // The live object with this id, or null when it is gone. Inline: every handle read in every
    // frame goes through here, hundreds of times a frame.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slotCount_)
            return nullptr;  // null (index 0) included while the table is empty
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // The same, with the byte of flags the object keeps in its slot (see SetSlotFlags).
    static Object* Resolve(ObjectId id, uint8_t& flags) {
        if (id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        if (slot.generation != id.generation) return nullptr;
        flags = slot.flags;
        return slot.object;
    }
    // Live engine objects (tests check that nothing leaks).
    static size_t LiveCount();

  protected:
    // A byte kept beside the object in the slot table, 0 for a new object. Components keep what
    // the frame's step passes test there, so that a pass over hundreds of components (most of
    // them inactive) reads the compact table instead of every component's own memory.
    void SetSlotFlags(uint8_t flags) { slots_[id_.index].flags = flags; }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint8_t flags = 0;
    };
    friend struct SlotTable;
    // A view of the slot table (object.cpp) kept up to date whenever the table grows; slot 0 is
    // the null handle, whose generation never matches a null id's 0.
    static inline Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;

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
