/*
 * Drives a World by hand and checks what its objects and components do in each frame. Most of the
 * fixture tests attach small components that write their hook names to one shared log, step the
 * world at 60 frames per second, and compare the log taken since the last check. Others read
 * counters or events kept on the component itself, for routines and timed calls. Setup noise is
 * dropped by taking the log before the part under test. The last test has its own World and checks
 * transform arithmetic without the log.
 */
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

// Components have no link to the fixture, so they log through this pointer. It is valid from SetUp
// to TearDown; a Recorder hook that ran outside that span would dereference null.
std::vector<std::string>* g_log = nullptr;

struct Recorder : Component {
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    void Rec(const char* hook) { g_log->push_back(tag + ":" + hook); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    // The world shuts down while g_log is still set, because hooks that run during the shutdown
    // write through it.
    void TearDown() override {
        world.Shutdown();
        g_log = nullptr;
    }
    void Frame() { world.Step(1.0 / 60.0); }
    // Hands over the entries since the last call and starts afresh. The clear is needed because a
    // moved-from vector has valid but unspecified contents.
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
    // Declared before world, so it is destroyed after it and outlives every component the world
    // owns.
    std::vector<std::string> log;
    World world;
};

using Log = std::vector<std::string>;

TEST_F(WorldTest, LifecycleOrderOfAComponentOnAnActiveObject) {
    SceneObject* o = world.CreateObject("a");
    o->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent; Start is held back until the next frame.
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"a:Update", "a:LateUpdate"}));
    o->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Log{"a:OnDisable"}));
    o->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:OnEnable"}));
    world.Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frame();
    // The doomed object still gets its Update and LateUpdate in this frame, and the teardown hooks
    // come after both.
    EXPECT_EQ(Take(), (Log{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
    SceneObject* o = world.CreateObject("a");
    o->SetActive(false);
    // Adding to an inactive object holds back even Awake, so the log stays empty through a whole
    // frame.
    auto* r = o->AddComponent<Recorder>("a");
    Frame();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:Awake"})) << "a disabled component wakes but is not enabled";
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"a:OnEnable"}));
}

TEST_F(WorldTest, ComponentEnabledLaterStillStartsBeforeItsFirstUpdate) {
    SceneObject* o = world.CreateObject("a");
    auto* r = o->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    Frame();
    Frame();
    // Drops the Awake, OnEnable and OnDisable of the setup, so the next check begins with the late
    // enabling.
    Take();
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}))
        << "Start runs once";
}

TEST_F(WorldTest, TemplateTreeIsBuiltFirstThenWokenParentsFirstInChildOrder) {
    // The builder adds components to objects that look active, yet their hooks must wait until it
    // returns. The two "built" marks prove this by coming before the first Awake. Waking then goes
    // depth first: c11 comes before c2 because c1's whole branch is finished before its sibling
    // starts.
    ObjectTemplate tpl([](World& w) {
        SceneObject* root = w.CreateObject("root");
        root->AddComponent<Recorder>("root");
        g_log->push_back("built root");
        SceneObject* c1 = w.CreateObject("c1", &root->transform());
        c1->AddComponent<Recorder>("c1");
        SceneObject* c11 = w.CreateObject("c11", &c1->transform());
        c11->AddComponent<Recorder>("c11");
        SceneObject* c2 = w.CreateObject("c2", &root->transform());
        c2->AddComponent<Recorder>("c2");
        g_log->push_back("built all");
        return root;
    });
    SceneObject* root = world.Instantiate(&tpl, Vector3(1, 2, 3), math::Identity());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(Take(), (Log{"built root", "built all", "root:Awake", "root:OnEnable", "c1:Awake",
                           "c1:OnEnable", "c11:Awake", "c11:OnEnable", "c2:Awake", "c2:OnEnable"}));
}

TEST_F(WorldTest, HandlesReadNullAfterDestructionAndRecycledSlotsDoNotAlias) {
    SceneObject* a = world.CreateObject("a");
    auto* comp = a->AddComponent<Recorder>("a");
    Ref<SceneObject> ra(a);
    Ref<Recorder> rc(comp);
    // Copied now, because the pointer a dangles once the object is destroyed.
    const ObjectId oldId = a->id();
    // The delay equals three frames of 1/60 s. One frame is clearly too early, and four frames
    // (about 0.067 s) are past it whichever way the third one rounds.
    world.Destroy(a, 0.05f);
    Frame();
    EXPECT_TRUE(ra) << "delayed destruction keeps the object for now";
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_EQ(ra.Get(), nullptr);
    SceneObject* b = world.CreateObject("b");
    Ref<SceneObject> rb(b);
    EXPECT_FALSE(ra) << "a new object in a recycled slot does not revive the old handle";
    EXPECT_TRUE(rb);
    // Reusing the slot is allowed but not required. If the index does come back, the generation
    // must differ, since that is what tells the old handle from the new object.
    if (b->id().index == oldId.index) {
        EXPECT_NE(b->id().generation, oldId.generation);
    }
}

TEST_F(WorldTest, ChildrenGoWithTheirParentAndDestroyingTwiceIsHarmless) {
    SceneObject* p = world.CreateObject("p");
    SceneObject* c = world.CreateObject("c", &p->transform());
    c->AddComponent<Recorder>("c");
    Ref<SceneObject> rc(c);
    Take();
    // The child is doomed twice, through its parent and by its own call, and the parent is queued
    // twice. The single OnDestroy counted below shows the requests collapse into one.
    world.Destroy(p);
    world.Destroy(p);
    world.Destroy(c);
    Frame();
    EXPECT_FALSE(rc);
    EXPECT_EQ(world.objectCount(), 0u);
    auto log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:OnDestroy"), 1);
}

struct Spawner : Component {
    void Update() override {
        if (!spawned) {
            // Set so that one object is made in total; without it the second frame would spawn
            // another and add its wake hooks to the expected log.
            spawned = true;
            sceneObject().world().CreateObject("late")->AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    world.CreateObject("s")->AddComponent<Spawner>();
    Frame();
    // The new component wakes at once, inside the spawner's Update, but gets no LateUpdate
    // although that pass is still to come in this frame.
    EXPECT_EQ(Take(), (Log{"late:Awake", "late:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"late:Start", "late:Update", "late:LateUpdate"}));
}

// Each routine notes in events how far it got, so a test can see which waits have ended. The
// routines use members of the component, so they must not resume after it is freed.
struct Waiter : Component {
    std::vector<std::string> events;
    Routine Scaled() {
        co_await Seconds(0.5f);
        events.push_back("scaled");
    }
    Routine Real() {
        co_await RealSeconds(0.5f);
        events.push_back("real");
    }
    Routine Frames() {
        events.push_back("f0");
        co_await NextFrame{};
        events.push_back("f1");
        co_await EndOfFrame{};
        events.push_back("eof");
        // The predicate reads flag through this when it is evaluated, so a test can release the
        // routine by setting flag later.
        co_await Until{[this] { return flag; }};
        events.push_back("until");
    }
    bool flag = false;
};

TEST_F(WorldTest, RoutinesWaitOnScaledAndUnscaledTime) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    w->StartRoutine(w->Real());
    // At half speed the 0.5 s scaled wait needs a full second of real frames, about 60. The first
    // 33 frames end just the unscaled wait; 63 in all end both.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 33; ++i) Frame();  // 0.55 s real, 0.275 s scaled
    EXPECT_EQ(w->events, (std::vector<std::string>{"real"}));
    for (int i = 0; i < 30; ++i) Frame();  // 0.525 s scaled
    EXPECT_EQ(w->events, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(WorldTest, FrameWaitsAndPredicates) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Frames());
    EXPECT_EQ(w->events, (std::vector<std::string>{"f0"}))
        << "a routine runs at once until its first wait";
    // One step ends two waits in turn: NextFrame resumes the routine, which then reaches
    // EndOfFrame and is resumed again before Step returns.
    Frame();
    EXPECT_EQ(w->events, (std::vector<std::string>{"f0", "f1", "eof"}));
    Frame();
    EXPECT_EQ(w->events.size(), 3u);
    w->flag = true;
    Frame();
    EXPECT_EQ(w->events.back(), "until");
}

TEST_F(WorldTest, RoutinesStopWithTheirComponentDisabledOrDestroyed) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    // Disabling must drop the waiting routine. The 60 frames span one second, twice its wait, so a
    // surviving routine would have logged by then.
    w->SetEnabled(false);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(w->events.empty());
    w->SetEnabled(true);
    w->StartRoutine(w->Scaled());
    // The object goes at the end of the first frame below, long before the new routine's 0.5 s are
    // up, so its wake-up time falls after the component is gone.
    world.Destroy(&w->sceneObject());
    for (int i = 0; i < 60; ++i) Frame();  // must not touch the freed component (ASan)
    SUCCEED();
}

struct Invoker : Component {
    int fired = 0;
};

TEST_F(WorldTest, TimedCallsByName) {
    auto* c = world.CreateObject("i")->AddComponent<Invoker>();
    c->Invoke("ActivateRacingBt", 0.5f, [c] { ++c->fired; });
    // Adds 100 rather than 1, so a cancelled call that fired anyway would show as 101 instead of
    // 1.
    c->Invoke("Other", 0.5f, [c] { c->fired += 100; });
    EXPECT_TRUE(c->IsInvoking("ActivateRacingBt"));
    c->CancelInvoke("Other");
    EXPECT_FALSE(c->IsInvoking("Other"));
    // 29 frames make about 0.483 s, short of the delay. The two after them reach about 0.517 s,
    // leaving one frame of slack for rounding at 0.5 s.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(c->fired, 0);
    Frame();
    Frame();
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking("ActivateRacingBt"));
    // The counter is already 1, so the bounds of 4 and 6 stand for three to five ticks. One second
    // at 0.25 s gives ticks near 0, 0.25, 0.5 and 0.75, and perhaps one at the very end.
    c->InvokeRepeating("tick", 0.0f, 0.25f, [c] { ++c->fired; });
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_GE(c->fired, 4);
    EXPECT_LE(c->fired, 6);
}

TEST_F(WorldTest, SceneLoadKeepsMarkedObjectsAndReplacesTheRest) {
    World::RegisterScene("TestSceneB",
                         [](World& w) { w.CreateObject("fromB")->AddComponent<Recorder>("b"); });
    SceneObject* keep = world.CreateObject("keep");
    SceneObject* keptChild = world.CreateObject("keptChild", &keep->transform());
    world.DontDestroyOnLoad(keptChild);  // marks the root
    SceneObject* gone = world.CreateObject("gone");
    gone->AddComponent<Recorder>("gone");
    Ref<SceneObject> rk(keep), rg(gone);
    Take();
    // The old scene lives through one more full frame: gone even gets its Start before it is torn
    // down. The new scene's objects wake after that teardown and have not started when Step
    // returns.
    auto op = world.LoadSceneAsync("TestSceneB");
    EXPECT_FALSE(op->isDone);
    Frame();
    EXPECT_TRUE(op->isDone) << "completes at the end of a later frame";
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_TRUE(world.Find("fromB"));
    EXPECT_EQ(world.activeSceneName(), "TestSceneB");
    auto log = Take();
    EXPECT_EQ(log, (Log{"gone:Start", "gone:Update", "gone:LateUpdate", "gone:OnDisable",
                        "gone:OnDestroy", "b:Awake", "b:OnEnable"}));
}

TEST_F(WorldTest, FindSkipsInactiveAndDestroyComponentAlone) {
    SceneObject* a = world.CreateObject("x");
    auto* r = a->AddComponent<Recorder>("x");
    EXPECT_EQ(world.Find("x"), a);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), r);
    a->SetActive(false);
    EXPECT_EQ(world.Find("x"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    // The true argument widens the search to components on inactive objects.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), r);
    a->SetActive(true);
    Take();
    world.Destroy(r);
    Frame();
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("x"), a);
}

TEST_F(WorldTest, ReparentingUnderInactiveParentDisables) {
    SceneObject* off = world.CreateObject("off");
    off->SetActive(false);
    SceneObject* a = world.CreateObject("a");
    a->AddComponent<Recorder>("a");
    Take();
    // Only the parent is inactive; a's own switch is left on, which is why activating the parent
    // brings a back without touching it.
    a->transform().SetParent(&off->transform());
    EXPECT_EQ(Take(), (Log{"a:OnDisable"}));
    off->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a:OnEnable"}));
}

// The steps a class declares decide which frame passes visit it; a step declared by a base
// between the class and Component still runs, and one that is disabled, re-enabled or added in
// the middle of a pass keeps the order and timing it has always had.
struct StepsInBase : Component {
    void Update() override { g_log->push_back("base:Update"); }
    void FixedUpdate() override { g_log->push_back("base:FixedUpdate"); }
};
struct Derived : StepsInBase {
    void LateUpdate() override { g_log->push_back("derived:LateUpdate"); }
};
struct LateOnly : Component {
    explicit LateOnly(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    void LateUpdate() override { g_log->push_back(tag + ":LateUpdate"); }
};
// Flips its target once per frame, in the middle of the Update pass. The target must be set before
// the first frame, as Update does not check for null.
struct Toggler : Component {
    SceneObject* target = nullptr;
    void Update() override {
        g_log->push_back("toggler:Update");
        target->SetActive(!target->activeSelf());
    }
};

TEST_F(WorldTest, StepsDeclaredByABaseClassRunAndOthersAreNotCalled) {
    world.CreateObject("d")->AddComponent<Derived>();
    world.CreateObject("l")->AddComponent<LateOnly>("l");
    Frame();  // started
    Take();
    world.Step(0.03);  // at least one fixed step (0.02 s)
    const Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "base:Update"), 1);
    EXPECT_GE(std::count(got.begin(), got.end(), "base:FixedUpdate"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "derived:LateUpdate"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "l:LateUpdate"), 1);
    // Derived gives three entries and LateOnly one, so a total of four also pins the fixed step to
    // a single run.
    EXPECT_EQ(got.size(), 4u) << "nothing else runs";
}

TEST_F(WorldTest, AComponentSwitchedOffAndOnInAPassKeepsItsPlace) {
    // Created first, so it comes first in every pass; the toggler switches it each Update.
    SceneObject* target = world.CreateObject("t");
    target->AddComponent<Recorder>("t");
    world.CreateObject("toggler")->AddComponent<Toggler>()->target = target;
    world.CreateObject("after")->AddComponent<LateOnly>("after");
    Frame();  // the first frame: the toggler switches t off
    Take();
    Frame();  // on again during Update: t's LateUpdate runs in the same frame, before "after"
    // No t:Update appears: t's place in the Update pass had gone by when the toggler, created
    // later, switched it on.
    EXPECT_EQ(Take(), (Log{"toggler:Update", "t:OnEnable", "t:LateUpdate", "after:LateUpdate"}));
    Frame();  // off during Update, after t's own Update: no LateUpdate for t
    EXPECT_EQ(Take(), (Log{"t:Update", "toggler:Update", "t:OnDisable", "after:LateUpdate"}));
}

TEST(TransformTest, WorldPlacementThroughParents) {
    World world;
    SceneObject* p = world.CreateObject("p");
    SceneObject* c = world.CreateObject("c", &p->transform());
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(math::Euler(0, 90, 0));
    c->transform().SetLocalPosition({0, 0, 1});
    // A turn of 90 degrees about Y carries +Z onto +X, so the child's (0, 0, 1) becomes (1, 0, 0),
    // and the parent's offset of 10 makes it (11, 0, 0).
    const Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(c->transform().position()), 0, 1e-5);
    // The true keeps the world placement. The child's local position is now (0, 0, -10), so
    // detaching without the conversion would move it there.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::length(c->transform().position()), 0, 1e-5);
    const Vector3 e = math::EulerAngles(math::Euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
