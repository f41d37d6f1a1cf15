#pragma once
// Behaviour attached to a scene object.
//
// Lifecycle, as the engine runs it:
// - Adding a component to an active object runs Awake, then OnEnable (when enabled), at once.
//   On an inactive object both wait until the object becomes active in the hierarchy.
//   Instantiating a template builds the whole tree first, then wakes it: parents before
//   children, in child order, each component Awake then OnEnable.
// - Start runs once, in the frame loop, before the component's first Update.
// - Update / LateUpdate / FixedUpdate run for enabled components of active objects, in creation
//   order. A component added during a pass gets its first Update in the next frame.
// - Disabling the component or deactivating its object runs OnDisable and stops its routines.
// - Destroy runs OnDisable (if it was enabled) and OnDestroy (if it was ever woken), at the end
//   of the frame; the component's Refs read null afterwards.
// - OnApplicationPause/Focus/Quit reach every enabled component of an active object.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace platform {

class SceneObject;
class Transform;
class World;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three steps tell the engine that the component has no such step,
    // so it is not visited again (most components have one step at most). An override must not
    // call them.
    virtual void Update() { MarkUnused(kNoUpdate); }
    virtual void LateUpdate() { MarkUnused(kNoLateUpdate); }
    virtual void FixedUpdate() { MarkUnused(kNoFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (OnEnable has run, OnDisable not since).
    bool isActiveAndEnabled() const { return live_; }

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once until its first wait. Refused
    // (with a warning) when the component is not active and enabled.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Timed calls by name, on scaled time. Cancelled when the component is destroyed.
    void Invoke(std::string name, float delaySec, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySec, float intervalSec,
                         std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

  private:
    friend class SceneObject;
    friend class World;

    // The step flags, mirrored in the object's slot (World::RunStep reads them there): the
    // steps found unused, and whether the steps run (live and started).
    enum : uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kStepping = 8 };
    void MarkUnused(uint8_t step) {
        unusedSteps_ |= step;
        SyncStepFlags();
    }
    void SyncStepFlags() { SetSlotFlags(unusedSteps_ | (live_ && started_ ? kStepping : 0)); }
    // Called as a component of type T is added, before the world lists it for its steps.
    template <class T>
    void NoteDeclaredSteps();

    SceneObject* owner_ = nullptr;
    uint8_t unusedSteps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
};

}  // namespace platform

#include "platform/scene/scene_object.h"

namespace platform {
// A step that neither T nor a base between it and Component declares is the base's, which does
// nothing: the component stays off that step's list from the start, instead of being visited
// until its first call finds out. (A class that hides a step under another signature is simply
// visited, as before.)
template <class T>
void Component::NoteDeclaredSteps() {
    using Step = void (Component::*)();
    uint8_t unused = 0;
    if constexpr (std::is_same_v<decltype(&T::Update), Step>) unused |= kNoUpdate;
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Step>) unused |= kNoLateUpdate;
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Step>) unused |= kNoFixedUpdate;
    unusedSteps_ = unused;
    SyncStepFlags();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace platform
