/*
 * Forwards a component's lookups to its owner, and its routines and timed calls to the world.
 * Timed calls are handed over with the component's id, the same key the cancel and query methods
 * pass. SetEnabled records the flag first and tells the world only when the component's state
 * calls for it.
 */
#include "platform/scene/component.h"

#include "platform/app/debug.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner there is no world to reach, so only the flag changes; a destroyed component
    // is treated the same way.
    if (!owner_ || destroyed_) return;
    if (enabled) {
        if (owner_->activeInHierarchy()) world().WakeComponent(this);
    } else if (live_) {
        world().DisableComponent(this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // The routine was taken by value, so a refused one is destroyed on return.
    if (!live_) {
        Debug::LogWarning("scene: routine not started on inactive component of '" + name() + "'");
        return 0;
    }
    return world().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    world().StopRoutine(id);
}
void Component::StopAllRoutines() {
    world().StopRoutinesOf(id());
}

void Component::Invoke(std::string name, float delaySec, std::function<void()> fn) {
    // The due time is absolute: at 10 s, a delay of 2.5 is stored as 12.5.
    world().AddTimedCall({id(), std::move(name), Time::time() + delaySec, -1.0, std::move(fn)});
}

void Component::InvokeRepeating(std::string name, float delaySec, float intervalSec,
                                std::function<void()> fn) {
    // Zero and negative intervals become 0.0, so a repeating call never carries the -1.0 that
    // Invoke passes.
    world().AddTimedCall({id(), std::move(name), Time::time() + delaySec,
                          intervalSec > 0 ? intervalSec : 0.0, std::move(fn)});
}

void Component::CancelInvoke(std::string_view name) {
    world().CancelInvokesOf(id(), name, false);
}
void Component::CancelInvoke() {
    world().CancelInvokesOf(id(), {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return world().IsInvoking(id(), name);
}

}  // namespace platform
