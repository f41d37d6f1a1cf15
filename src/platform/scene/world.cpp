/*
 * Runs the life of a scene: it owns the objects, builds and destroys them, and drives their
 * components, routines and timed calls through one ordered step. RunFrame turns real time into
 * steps and OneStep carries each through its fixed order of passes, ending with deferred
 * destruction and scene loads. Hooks can re-enter nearly any of this, so lists are walked by index
 * up to a count taken beforehand, and components are named by ids that are resolved again before
 * use. Entries that end during a walk are only marked, and swept once it is over. The table of
 * scenes and the list of live worlds are shared by all worlds.
 */
#include "platform/scene/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <typeinfo>

#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

// Sections: objects · components · routines and timed calls · scenes · frame.

namespace platform {
namespace {

// The worlds alive, oldest first; the current one is the newest. They may go in any order.
std::vector<World*>& LiveWorlds() {
    // A local static is built on first use, so this works even when called while other globals are
    // still being initialised.
    static std::vector<World*> live;
    return live;
}
World* g_currentWorld = nullptr;

// The transparent comparator lets HasScene look up a string_view without building a string.
std::map<std::string, World::SceneBuilder, std::less<>>& Scenes() {
    static std::map<std::string, World::SceneBuilder, std::less<>> scenes;
    return scenes;
}

// The cap applies to one OneStep, not to a whole RunFrame: a frame of 3 steps may run up to 24
// fixed steps.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    g_currentWorld = this;
    Time::Reset();
    components_.reserve(256);
    scratch_.reserve(256);
}

// Shutdown goes first because its hooks still need the members. Destroying a frame runs the
// destructors of the routine's locals. Of worlds A, B, C, ending B leaves C current; ending C
// after that makes A current.
World::~World() {
    Shutdown();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    std::erase(LiveWorlds(), this);
    g_currentWorld = LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

World& World::Current() {
    DASH_ASSERT(g_currentWorld, "no world");
    return *g_currentWorld;
}
World* World::CurrentOrNull() {
    return g_currentWorld;
}

// ---- objects ---------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = owned.get();
    objects_.push_back(std::move(owned));
    // The dormant mark must be set before SetParent: a dormant object counts as inactive, so
    // linking it under an active parent wakes nothing until EndBuild.
    if (building()) {
        raw->dormant_ = true;
        built_.push_back(raw->id());
    }
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// Returns null for a missing template or builder, and also when a hook destroyed the new object
// while it was waking.
SceneObject* World::Instantiate(const ObjectTemplate* tpl, Transform* parent) {
    if (!tpl || !tpl->builder()) return nullptr;
    BeginBuild();
    SceneObject* root = tpl->builder()(*this);
    if (root && parent) root->transform().SetParent(parent, false);
    // Taken before EndBuild, whose hooks may destroy the root; the raw pointer must not be used
    // after that call.
    const Ref<SceneObject> ref(root);
    EndBuild();
    return ref.Get();
}

SceneObject* World::Instantiate(const ObjectTemplate* tpl, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!tpl || !tpl->builder()) return nullptr;
    BeginBuild();
    SceneObject* root = tpl->builder()(*this);
    if (root) {
        if (parent) root->transform().SetParent(parent, false);
        // The position and rotation are world values, so they are applied after parenting, and
        // before EndBuild so that Awake already sees the final placement.
        root->transform().SetPositionAndRotation(position, rotation);
    }
    const Ref<SceneObject> ref(root);
    EndBuild();
    return ref.Get();
}

// Builds nest, and only the outermost one wakes anything. With a template instantiated inside a
// scene builder, the inner call just lowers the depth from 2 to 1.
void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // The list is swapped into one of a per-depth set (waking may build more, re-entering here),
    // so a steady game that instantiates what it streams allocates no list for it.
    if (wakeDepth_ == wakeScratch_.size()) wakeScratch_.emplace_back();
    std::vector<ObjectId>& built = wakeScratch_[wakeDepth_++];
    built.clear();
    built.swap(built_);
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{wakeDepth_};
    // The dormant marks all go before the first wake, so a hook that looks at another object of
    // the same build finds it active if its flags allow.
    for (ObjectId id : built)
        if (auto* o = static_cast<SceneObject*>(Object::Resolve(id))) o->dormant_ = false;
    // Wake the roots of what was built, in creation order; each wakes its own subtree.
    for (ObjectId id : built) {
        // Resolved again because waking an earlier root may have destroyed this one. If P and its
        // child C were built under an existing X, P is woken here and C is skipped, as P's walk
        // reaches it.
        auto* o = static_cast<SceneObject*>(Object::Resolve(id));
        if (!o) continue;
        Transform* p = o->transform().parent();
        const bool isBuildRoot =
            !p || std::find(built.begin(), built.end(), p->sceneObject().id()) == built.end();
        if (isBuildRoot) o->ActivateTree();
    }
}

// The target lives on until FlushDestroyed finds it due. A negative delay counts as zero, and
// repeated requests keep the earliest time: 5 seconds followed by 2 seconds gives 2.
// destroyPending_ is set at once, even for a long delay.
void World::Destroy(Object* target, float delaySec) {
    if (!target) return;
    const double due = Time::time() + std::max(0.0f, delaySec);
    for (auto& p : pendingDestroy_)
        if (p.target == target->id()) {
            p.due = std::min(p.due, due);
            return;
        }
    if (auto* o = dynamic_cast<SceneObject*>(target)) o->destroyPending_ = true;
    pendingDestroy_.push_back({target->id(), due});
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* o = dynamic_cast<SceneObject*>(target))
        DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(c);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    // The mark goes on the root because RunScene looks at roots only; the whole tree is kept, not
    // just the given object.
    if (object) object->transform().root().sceneObject().keepAcrossLoads_ = true;
}

// Walks the objects in creation order and returns the first active match, so an inactive object of
// the same name is passed over.
SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// Works in three passes over the subtree: disable everything, then call OnDestroy and drop pending
// work, then free. No component is told of its destruction while a sibling or child in the
// collected list has yet to be disabled.
void World::DestroyObjectNow(SceneObject* object) {
    const Ref<SceneObject> ref(object);
    object->destroyPending_ = true;
    object->transform().DetachFromParent();
    // Collect the subtree first: hooks may change the hierarchy while they run. The list comes
    // from a per-depth pool (hooks may destroy more, re-entering here), so a steady game that
    // destroys what it streams past allocates nothing for it.
    if (destroyDepth_ == destroyScratch_.size()) destroyScratch_.emplace_back();
    std::vector<Ref<SceneObject>>& subtree = destroyScratch_[destroyDepth_++];
    subtree.clear();
    subtree.push_back(ref);
    // The list grows while it is read, which lists parents ahead of their children; the freeing
    // pass relies on that by going backwards.
    for (size_t i = 0; i < subtree.size(); ++i)
        if (SceneObject* o = subtree[i].Get())
            for (Transform* c : o->transform().children()) subtree.emplace_back(&c->sceneObject());
    for (auto& r : subtree) {
        SceneObject* o = r.Get();
        if (!o) continue;
        o->destroyPending_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->live_) DisableComponent(o->components_[i].get());
    }
    for (auto& r : subtree) {
        SceneObject* o = r.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component that never had Awake gets no OnDestroy. The flag is set before the call,
            // so a hook that destroys the same object again cannot trigger a second one.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            // Comes after OnDestroy so that calls or routines started inside the hook are ended
            // too.
            CancelInvokesOf(c->id(), {}, true);
            StopRoutinesOf(c->id());
        }
    }
    // Free children before parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = it->Get();
        if (!o) continue;
        o->transform().DetachFromParent();
        for (Transform* c : Transform::Children(o->transform().children()))
            c->parent_ = nullptr;  // anything re-parented below it during the hooks becomes a root
        o->transform().children_.clear();
        // The ids in components_ are not removed here, only counted; OneStep compacts the list
        // when enough have gone.
        staleComponents_ += o->components_.size();
        auto pos = std::find_if(objects_.begin(), objects_.end(),
                                [o](const auto& p) { return p.get() == o; });
        if (pos != objects_.end()) objects_.erase(pos);  // runs the destructors
    }
    subtree.clear();
    --destroyDepth_;
}

// Follows the same order as for an object: disable, OnDestroy, drop pending work, free. Erasing
// the list entry deletes the component, so c must not be touched afterwards.
void World::DestroyComponentNow(Component* c) {
    SceneObject* owner = c->owner_;
    if (c->live_) DisableComponent(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    CancelInvokesOf(c->id(), {}, true);
    StopRoutinesOf(c->id());
    auto& list = owner->components_;
    auto pos = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (pos != list.end()) list.erase(pos);
    ++staleComponents_;
}

void World::FlushDestroyed(bool all) {
    // Hooks may ask for more destruction; run until nothing due is left (bounded).
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        bool any = false;
        // Requests made by hooks land beyond n and wait for the next round. Entries are reached by
        // index since those additions may move the vector.
        const size_t n = pendingDestroy_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!all && pendingDestroy_[i].due > Time::time()) continue;
            const ObjectId target = pendingDestroy_[i].target;
            // Cleared before the hooks run, so a nested flush does not take this entry again and
            // the sweep below can recognise it.
            pendingDestroy_[i].target = {};
            any = true;
            Object* o = Object::Resolve(target);
            if (!o) continue;  // already gone
            DestroyImmediate(o);
        }
        std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
        // What remains is not due yet and stays for a later step.
        if (!any) break;
    }
}

// ---- components ------------------------------------------------------------------------------

void World::RegisterComponent(Component* c) {
    components_.push_back(c->id());
    // Lists 0, 1, 2: Update, LateUpdate, FixedUpdate.
    const uint8_t unused[3] = {Component::kNoUpdate, Component::kNoLateUpdate,
                               Component::kNoFixedUpdate};
    for (int i = 0; i < 3; ++i)
        if (!(c->unusedSteps_ & unused[i])) stepLists_[i].push_back(c->id());
}

// Awake runs once, on the first wake under an active object, even if the component itself is
// disabled. OnEnable also needs enabled_.
void World::WakeComponent(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    const ObjectId id = c->id();
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component, so c is not touched until its id resolves again.
        if (!Object::Resolve(id)) return;
    }
    // Everything is tested afresh, since Awake may have switched the object off, or a nested wake
    // may already have made the component live. live_ is set before OnEnable for the same reason:
    // a wake from inside the hook then does nothing.
    if (c->enabled_ && !c->live_ && c->owner_->activeInHierarchy() && !c->destroyed_) {
        c->live_ = true;
        c->SyncStepFlags();
        if (!c->started_) pendingStart_.push_back(id);
        c->OnEnable();
    }
}

// live_ is cleared first, so a nested call returns at once. Routines stop before OnDisable, which
// means one started in that hook is not caught here. Timed calls are not cancelled by disabling;
// destruction does that.
void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->SyncStepFlags();
    StopRoutinesOf(c->id());
    c->OnDisable();
}

void World::RunStep(std::vector<ObjectId>& list, uint8_t unusedBit, void (Component::*step)(),
                    const char* pass) {
    // The list only grows during a pass, so an index range fixed now visits exactly the
    // components that existed when the pass began. A component found gone, or found without this
    // step, leaves the list after the pass.
    const size_t count = list.size();
    bool stale = false;
    // The flags come from the slot table (Component::SyncStepFlags), not from the component.
    for (size_t i = 0; i < count; ++i) {
        uint8_t flags = 0;
        auto* c = static_cast<Component*>(Object::Resolve(list[i], flags));
        if (!c || (flags & unusedBit)) {
            // Blanked rather than erased, because erasing now would shift the entries still to be
            // visited.
            list[i] = {};
            stale = true;
            continue;
        }
        // A component that is not stepping at the moment is skipped but keeps its place in the
        // list.
        if (flags & Component::kStepping) {
            running_ = {pass, list[i]};
            (c->*step)();
        }
    }
    running_ = {pass};
    if (stale) std::erase_if(list, [](ObjectId id) { return !id; });
}

// The copy lets handlers create components, which append to components_, without disturbing the
// walk. New ones do not get the message being sent.
void World::Snapshot() {
    scratch_.clear();
    scratch_.insert(scratch_.end(), components_.begin(), components_.end());
}

void World::CompactComponents() {
    std::erase_if(components_, [](ObjectId id) { return Object::Resolve(id) == nullptr; });
    staleComponents_ = 0;
}

// ---- routines and timed calls ----------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = nextRoutineId_++;
    // Stored before it is resumed, so the routine can be found and stopped by code it calls
    // itself.
    routines_.push_back({h, owner->id(), id});
    Resume(routines_.size() - 1);
    return id;
}

void World::Resume(size_t index) {
    // A coroutine frame must not be destroyed while its code is executing. With this flag set, the
    // stop functions only mark the entry dead, and the frame is destroyed below once control is
    // back.
    routines_[index].running = true;
    Routine::Handle h = routines_[index].handle;
    // Cleared so that an old wait does not linger; the next co_await fills it in.
    h.promise().wait = Routine::Wait::None;
    h.resume();
    // The vector may have grown during the resume; index stays valid, references may not.
    auto& e = routines_[index];
    e.running = false;
    // The coroutine suspends at its end instead of freeing itself, so a finished frame is still
    // there to be destroyed here.
    if (h.done() || e.dead) {
        h.destroy();
        e.handle = {};
        e.dead = true;
    }
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || e.dead) continue;
        // The entry stays in the vector until RunRoutines sweeps it, as Resume and the walk hold
        // indices into it.
        e.dead = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void World::StopRoutinesOf(ObjectId owner) {
    for (auto& e : routines_) {
        if (e.owner != owner || e.dead) continue;
        e.dead = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

// Called twice a step: after Update for all other waits, and after rendering for EndOfFrame only.
void World::RunRoutines(bool endOfFrame) {
    // Routines started during this pass are past n and are not looked at until the next one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead || routines_[i].running) continue;
        auto& p = routines_[i].handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
                ready = !endOfFrame;
                break;
            case Routine::Wait::NextFrame:
                // A wait that recorded frame 10 resumes once the count reaches 11.
                ready = !endOfFrame && Time::frameCount() > p.frame;
                break;
            case Routine::Wait::EndOfFrame:
                ready = endOfFrame;
                break;
            case Routine::Wait::ScaledTime:
                ready = !endOfFrame && Time::time() >= p.wakeAt;
                break;
            case Routine::Wait::RealTime:
                ready = !endOfFrame && Time::unscaledTime() >= p.wakeAt;
                break;
            case Routine::Wait::Until:
                // The predicate is polled on each pass after Update. An empty one does not skip
                // the suspension, but counts as met at the first poll.
                ready = !endOfFrame && (!p.until || p.until());
                break;
        }
        if (ready) Resume(i);
    }
    // A running entry is spared because a Resume further up the stack still uses its index.
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.running; });
}

void World::AddTimedCall(TimedCall call) {
    timedCalls_.push_back(std::move(call));
}

void World::CancelInvokesOf(ObjectId owner, std::string_view name, bool all) {
    // Marked only, since this may be called from inside RunTimedCalls, which sweeps the dead ones
    // when it ends.
    for (auto& t : timedCalls_)
        if (t.owner == owner && (all || t.name == name)) t.dead = true;
}

bool World::IsInvoking(ObjectId owner, std::string_view name) const {
    for (const auto& t : timedCalls_)
        if (!t.dead && t.owner == owner && t.name == name) return true;
    return false;
}

void World::RunTimedCalls() {
    const size_t n = timedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timedCalls_[i].dead || timedCalls_[i].due > Time::time()) continue;
        if (!Object::Resolve(timedCalls_[i].owner)) {
            timedCalls_[i].dead = true;
            continue;
        }
        std::function<void()> fn = timedCalls_[i].fn;  // the call may add or cancel calls
        // The entry is settled before the call, so a one-shot no longer counts as invoking inside
        // its own function and can be scheduled anew. A repeating call advances from its due time,
        // not from now, and fires at most once a pass: due at 1.0 every 0.5, at time 2.2 it fires
        // and becomes due at 1.5, firing again next step. The small floor keeps an interval of 0
        // moving.
        if (timedCalls_[i].interval < 0)
            timedCalls_[i].dead = true;
        else
            timedCalls_[i].due += std::max(timedCalls_[i].interval, 1e-6);
        // The index lets DescribeRunning give the name of the call.
        running_ = {"a timed call", timedCalls_[i].owner, i};
        if (fn) fn();
    }
    running_ = {"the timed calls"};
    std::erase_if(timedCalls_, [](const TimedCall& t) { return t.dead; });
}

// ---- scenes ----------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Scenes()[std::move(name)] = std::move(builder);
}

void World::ClearScenes() {
    Scenes().clear();
}

bool World::HasScene(std::string_view name) {
    return Scenes().find(name) != Scenes().end();
}

// The old roots go before the new scene is built, except those marked to be kept. They are held as
// handles because the hooks of one may destroy another. activeScene_ changes between the two, so
// destruction hooks still run under the old name and the builder under the new one.
void World::RunScene(const std::string& name) {
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : RootObjects())
        if (!root->keepAcrossLoads_) roots.emplace_back(root);
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) DestroyObjectNow(o);
    activeScene_ = name;
    auto it = Scenes().find(name);
    BeginBuild();
    it->second(*this);
    EndBuild();
}

bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Debug::LogError("scene: no scene named '" + std::string(name) + "'");
        return false;
    }
    RunScene(std::string(name));
    return true;
}

// Only one load can be pending. A newer request marks the earlier operation done, though its scene
// is never run, so code waiting on isDone does not hang. An unknown name also returns an operation
// that is already done.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("scene: no scene named '" + name + "'");
        op->isDone = true;
        return op;
    }
    if (pendingLoad_) pendingLoad_->op->isDone = true;  // superseded
    pendingLoad_ =
        std::make_unique<PendingLoad>(PendingLoad{std::move(name), Time::frameCount(), op});
    return op;
}

void World::CompleteSceneLoad() {
    // A load requested in frame 10 is passed over at the end of that frame and runs at the end of
    // frame 11.
    if (!pendingLoad_ || Time::frameCount() <= pendingLoad_->requestedFrame) return;
    // Moved out first, so a load requested by hooks or by the builder becomes a new pending one
    // instead of being lost.
    auto load = std::move(pendingLoad_);
    RunScene(load->name);
    load->op->progress = 1;
    load->op->isDone = true;
}

// ---- frame -----------------------------------------------------------------------------------

void World::Step(double realDeltaSec) {
    // Bypasses the scheduler: the given time is taken whole as one drawn step.
    OneStep(realDeltaSec, realDeltaSec, true);
}

int World::RunFrame(double realDeltaSec) {
    const int steps = scheduler_.Advance(realDeltaSec);
    if (steps == 0) {
        // Nothing moved since the last step: the picture on screen is still right, and the
        // frame's input waits for the next step.
        Input::KeepForNextStep();
        return 0;
    }
    // The real clock also moves by what the stall clamp cut, so it keeps to the wall.
    const double cut =
        realDeltaSec > StepScheduler::kMaxFrameSec ? realDeltaSec - StepScheduler::kMaxFrameSec : 0;
    for (int i = 0; i < steps; ++i) {
        Input::HideEvents(i > 0);  // the frame's taps and keys reach its first step only
        // The cut time goes to the first step's real clock only, so it is counted once; scaled
        // time does not get it. Only the last step draws.
        OneStep(StepScheduler::kStepSec, StepScheduler::kStepSec + (i == 0 ? cut : 0),
                i + 1 == steps);
    }
    Input::HideEvents(false);  // the runner's hooks after the frame see what it brought
    return steps;
}

void World::OneStep(double deltaSec, double realDeltaSec, bool draw) {
    Time::BeginFrame(deltaSec, realDeltaSec);
    running_ = {"the fixed steps"};

    // 2. fixed steps
    fixedAccumulator_ += Time::deltaTime();
    const double fixedStep = Time::fixedDeltaTime();
    int fixedSteps = 0;
    // Time left over is carried to the next step: with a fixed step of 0.02, an accumulated 0.05
    // runs two and keeps 0.01.
    while (fixedStep > 0 && fixedAccumulator_ >= fixedStep && fixedSteps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedStep;
        ++fixedSteps;
        RunStep(stepLists_[2], Component::kNoFixedUpdate, &Component::FixedUpdate, "FixedUpdate");
    }
    // At the cap the backlog is dropped instead of being caught up later: of 0.30 accumulated at
    // 0.02 each, 0.16 is run and 0.14 forgotten.
    if (fixedSteps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    running_ = {"Start"};
    // 3. Start: only components that became enabled without having started can be waiting.
    startScratch_.swap(pendingStart_);
    pendingStart_.clear();
    for (ObjectId id : startScratch_) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        // Enabling, disabling and enabling again before the first frame queues a component twice;
        // started_ lets only the first entry through. Components enabled by a Start hook wait for
        // the next step.
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            c->SyncStepFlags();
            running_ = {"Start", id};
            c->Start();
        }  // one disabled again before its first frame is queued anew when next enabled
    }
    startScratch_.clear();
    // 4. Update
    RunStep(stepLists_[0], Component::kNoUpdate, &Component::Update, "Update");
    // 5. routines, then timed calls
    running_ = {"the routines"};
    RunRoutines(false);
    RunTimedCalls();
    // 6. LateUpdate
    RunStep(stepLists_[1], Component::kNoLateUpdate, &Component::LateUpdate, "LateUpdate");
    // 7. render (only the last step of a presented frame; what an earlier one queued is dropped)
    running_ = {draw ? "the render" : "dropping an undrawn step's quads"};
    if (draw) {
        if (render_) render_();
    } else if (undrawn_) {
        undrawn_();
    }
    // 8. end-of-frame routines
    running_ = {"the end-of-frame routines"};
    // These run on undrawn steps as well.
    RunRoutines(true);
    // 9. deferred destruction
    running_ = {"the deferred destruction"};
    FlushDestroyed(false);
    // 10. scene load
    running_ = {"the scene load"};
    CompleteSceneLoad();
    running_ = {};

    // With 100 ids listed, 25 stale ones trigger the sweep and 24 do not. Waiting spares small
    // losses a full walk of the list.
    if (staleComponents_ > 256 ||
        (staleComponents_ > 0 && staleComponents_ * 4 >= components_.size()))
        CompactComponents();
}

std::string World::DescribeRunning() const {
    if (running_.pass == nullptr) return "between steps";
    std::string out = running_.pass;
    ObjectId target = running_.component;
    if (running_.timedCall < timedCalls_.size()) {
        out += " '" + timedCalls_[running_.timedCall].name + "'";
        target = timedCalls_[running_.timedCall].owner;
    }
    if (target) {
        // The component is found by id, so one deleted during its own step is reported as gone
        // instead of being read.
        if (const Object* o = Object::Resolve(target)) {
            const char* mangled = typeid(*o).name();
            int status = -1;
            char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
            out += std::string(" of ") + (status == 0 && plain ? plain : mangled);
            // The demangler allocates its result with malloc and leaves it to the caller; freeing
            // null is harmless.
            std::free(plain);
            if (const auto* c = dynamic_cast<const Component*>(o))
                out += " on '" + c->sceneObject().name() + "'";
        } else {
            out += " of a component gone since";
        }
    }
    out += " in scene '" + activeScene_ + "'";
    return out;
}

void World::SendApplicationPause(bool paused) {
    Snapshot();
    for (ObjectId id : scratch_)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && c->live_)
            c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    Snapshot();
    for (ObjectId id : scratch_)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && c->live_)
            c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
    Snapshot();
    for (ObjectId id : scratch_)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && c->live_)
            c->OnApplicationQuit();
}

void World::Shutdown() {
    if (shuttingDown_) return;
    // Stops a hook from re-entering; it is cleared at the end, so the destructor may call this
    // again after an explicit shutdown and finds little to do.
    shuttingDown_ = true;
    pendingLoad_.reset();
    // Carries out pending requests whatever their due time.
    FlushDestroyed(true);
    // Hooks run during shutdown may create objects; a few rounds catch those.
    for (int round = 0; round < 4 && !objects_.empty(); ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (SceneObject* root : RootObjects()) roots.emplace_back(root);
        for (auto& r : roots)
            if (SceneObject* o = r.Get()) DestroyObjectNow(o);
    }
    // Whatever is left after four rounds is freed here without going through DestroyObjectNow, so
    // World calls no OnDisable or OnDestroy for it.
    objects_.clear();
    components_.clear();
    for (auto& list : stepLists_) list.clear();
    timedCalls_.clear();
    pendingDestroy_.clear();
    shuttingDown_ = false;
}

}  // namespace platform
