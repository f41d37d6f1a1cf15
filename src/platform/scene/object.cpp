#include "platform/scene/object.h"

#include <vector>

#include "platform/app/debug.h"

namespace platform {

struct SlotTable {
    std::vector<Object::Slot> slots{1};  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;

    void Publish() {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};

namespace {

// Made on first use and never freed: objects may still go during the static destructors at exit.
SlotTable& Table() {
    static SlotTable* t = new SlotTable();
    return *t;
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
        t.Publish();
    }
    t.slots[index].object = this;
    t.slots[index].flags = 0;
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

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace platform
