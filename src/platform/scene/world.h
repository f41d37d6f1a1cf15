#pragma once
// The live scene and the frame loop.
//
// A presented frame (RunFrame) runs every whole step of 1/60 s of real time that came due since
// the last one (StepScheduler: none on a display faster than 60 Hz between two steps, two or
// more when frames come late, at most 20 after a stall), then draws once. The number of steps a
// real second is fixed, so the run, its gold and its race move at the same speed on every
// display; headless runs make exactly one step a frame.
//
// One step (Step), in this order:
//   1. input (polled by the backend before the frame; its events reach the frame's first step)
//   2. fixed steps (FixedUpdate, accumulated)       3. Start of components that have not started
//   4. Update, in creation order                    5. routines whose wait is over, then due timed
//   calls
//   6. LateUpdate   7. render (callback; the frame's last step only)   8. end-of-frame routines
//   9. deferred destruction   10. scene-load completion
//   (11. frame pacing and the store flush belong to the runner around the frame.)
//
// Per step, in every step: every component pass (FixedUpdate, Start, Update, LateUpdate), the
// routines and timed calls, destruction and scene loads. So everything that moves the game, and
// every effect that counts its own time (clouds, tweens, fades, trails, particles, poses, the
// camera's follow, the sound manager's one effect started a step), sees steps of exactly 1/60 s
// (Time::deltaTime) and never a frame's duration: nothing runs faster or slower with the frame
// rate, and two steps in one frame simply move it twice. Time::frameCount counts steps.
// Per drawn frame, once after the last step: the render (the UI is recorded for the picture
// there, then the cameras draw) and the present. Immediate-mode quads queued by the LateUpdate
// of a step that is not drawn are dropped (SetUndrawnStepCallback), so a frame never shows two
// steps' worth of them.
//
// Deferred destruction stores handles, not pointers: the flush skips targets already gone,
// detaches an object from its parent first, then runs OnDisable/OnDestroy over its subtree and
// frees it. Passes over objects, components, routines and timed calls walk a snapshot or an
// index range fixed at the start, so edits made during a pass take effect after it.
//
// Scenes are named builders (RegisterScene). LoadSceneAsync completes at the end of a later
// frame: every root object without the keep-across-loads mark is destroyed, then the builder
// runs and the new objects wake together.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/step_scheduler.h"

namespace platform {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class World {
  public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process (the most recently constructed one still alive).
    static World& Current();
    static World* CurrentOrNull();

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template's tree, places its root (world placement, under `parent` if given),
    // then wakes it. Null for a null template.
    SceneObject* Instantiate(const ObjectTemplate* tpl, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);
    // Keeps the template's own placement (local to `parent`).
    SceneObject* Instantiate(const ObjectTemplate* tpl, Transform* parent = nullptr);

    // Marks a scene object or a component; it goes at the end of the frame in which delaySec
    // (scaled time) has passed.
    void Destroy(Object* target, float delaySec = 0);
    void DestroyImmediate(Object* target);
    // Marks the object's root to survive scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // First active object with that name (creation order), or null.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t objectCount() const { return objects_.size(); }
    // Root objects, in creation order.
    std::vector<SceneObject*> RootObjects() const;

    static void RegisterScene(std::string name, SceneBuilder builder);
    // Forgets every registered scene (a fresh process has none).
    static void ClearScenes();
    static bool HasScene(std::string_view name);
    // Immediate load (the first scene of the process).
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    const std::string& activeSceneName() const { return activeScene_; }

    // One presented frame that lasted realDeltaSec of real time: every whole step that came due
    // (StepScheduler: 1/60 s each, a stall counted as 1/3 s at most), the frame's input reaching
    // the first, and the render after the last. A frame with no step due draws nothing and keeps
    // its input for the next step. Returns the steps run.
    int RunFrame(double realDeltaSec);
    // One step of realDeltaSec (clamped and scaled by Time), drawn: steps 2-10 once. Tests and
    // benchmarks step by hand with it; it neither reads nor drops the input.
    void Step(double realDeltaSec);
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    // Runs at step 7 of a step that is not drawn (an earlier step of a frame that runs several),
    // to drop what that step queued for drawing (immediate-mode quads).
    void SetUndrawnStepCallback(std::function<void()> undrawn) { undrawn_ = std::move(undrawn); }
    // Real time counted towards the next step (the scheduler's lag).
    double stepLagSec() const { return scheduler_.lagSec(); }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    // Destroys every object with its hooks (exit of the process, end of a test).
    void Shutdown();

    // What the step is running at this moment, in words: the pass, the component (its type and
    // object) or the timed call, and the scene ("Update of game::LobbyUi on 'Lobby' in scene
    // 'Lobby'"). Kept up to date at the cost of two stores a call, so that the line an exception
    // escaping a frame leaves can name where it came from. Between steps: "between steps".
    std::string DescribeRunning() const;

  private:
    friend class Component;
    friend class SceneObject;

    struct RoutineEntry {
        Routine::Handle handle;
        ObjectId owner;
        RoutineId id;
        bool dead = false;
        bool running = false;
    };
    struct TimedCall {
        ObjectId owner;
        std::string name;
        double due;
        double interval;  // < 0: fires once
        std::function<void()> fn;
        bool dead = false;
    };
    struct PendingDestroy {
        ObjectId target;
        double due;
    };
    // What DescribeRunning names: a pass (a literal), and the component it is calling or the
    // owner of the timed call (timedCall: its index in timedCalls_, which holds during the pass).
    struct Running {
        const char* pass = nullptr;
        ObjectId component{};
        size_t timedCall = SIZE_MAX;
    };
    struct PendingLoad {
        std::string name;
        int64_t requestedFrame;
        std::shared_ptr<AsyncOperation> op;
    };

    // Component lifecycle plumbing.
    void RegisterComponent(Component* c);
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(ObjectId owner);
    void CancelInvokesOf(ObjectId owner, std::string_view name, bool all);
    bool IsInvoking(ObjectId owner, std::string_view name) const;
    void AddTimedCall(TimedCall call);

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void Resume(size_t index);
    void RunRoutines(bool endOfFrame);
    void RunTimedCalls();
    void FlushDestroyed(bool all);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void CompleteSceneLoad();
    void RunScene(const std::string& name);
    void OneStep(double deltaSec, double realDeltaSec, bool draw);
    void RunStep(std::vector<ObjectId>& list, uint8_t unusedBit, void (Component::*step)(),
                 const char* pass);
    void Snapshot();
    void CompactComponents();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<ObjectId> components_;  // creation order; stale ids are skipped and compacted
    // Components that may have Update, LateUpdate, FixedUpdate (in that order of lists).
    std::vector<ObjectId> stepLists_[3];
    std::vector<ObjectId> scratch_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<TimedCall> timedCalls_;
    std::vector<PendingDestroy> pendingDestroy_;
    // Subtree lists of DestroyObjectNow, one per nesting depth (a deque keeps them in place).
    std::deque<std::vector<Ref<SceneObject>>> destroyScratch_;
    size_t destroyDepth_ = 0;
    std::vector<ObjectId> built_;
    std::deque<std::vector<ObjectId>> wakeScratch_;  // EndBuild's lists, one per nesting depth
    size_t wakeDepth_ = 0;
    int buildDepth_ = 0;
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::string activeScene_;
    std::function<void()> render_;
    std::function<void()> undrawn_;
    StepScheduler scheduler_;
    size_t staleComponents_ = 0;
    std::vector<ObjectId> pendingStart_;  // enabled, not yet started
    std::vector<ObjectId> startScratch_;
    double fixedAccumulator_ = 0;
    bool shuttingDown_ = false;
    Running running_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

}  // namespace platform
