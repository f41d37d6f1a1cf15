#include "platform/scene/object.h"

#include <vector>

#include "platform/app/debug.h"

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{1};  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;
};

SlotTable& Table() {
    static SlotTable t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    auto& slot = t.slots[id_.index];
    DASH_ASSERT(slot.object == this, "object slot out of step");
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    auto& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace platform
