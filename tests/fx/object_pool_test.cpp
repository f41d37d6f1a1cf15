/*
 * Checks a pool that builds idle copies of named templates, hands them out inactive and takes them
 * back. Each test makes its pool through MakePool, which passes three parallel lists: the
 * templates, whether each may grow, and how many copies to buffer. The pool registers itself as
 * the current one and keeps idle copies under a container object named "ObjectPool", so the tests
 * look at both the pool's counts and that container's children. Because only one pool may be
 * current, a test that wants another must destroy the first.
 */
#include "fx/object_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "fx/particle_system_callback.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using game::ObjectPool;
using game::PooledPrefab;

// The name given here is the one the built object starts with, which may differ from the pooled
// name. It is captured by value because the template outlives this call.
std::shared_ptr<const ObjectTemplate> Named(std::string builtName) {
    return std::make_shared<ObjectTemplate>(
        [builtName](World& w) { return w.CreateObject(builtName); });
}

class ObjectPoolTest : public ::testing::Test {
  protected:
    void TearDown() override {
        world.Shutdown();
        Graphics::ClearQueuedQuads();  // the sparks drew, and no frame was rendered
    }

    // A pool carried by a template, so its lists are set before it wakes.
    ObjectPool* MakePool(std::vector<PooledPrefab> prefabs, std::vector<bool> canGrows,
                         std::vector<int> amounts) {
        // Capturing by reference is enough: the template is local and Instantiate runs the builder
        // before MakePool returns.
        ObjectTemplate tpl([&](World& w) {
            SceneObject* obj = w.CreateObject("Pool");
            auto* pool = obj->AddComponent<ObjectPool>();
            pool->_prefabs = prefabs;
            pool->_canGrows = canGrows;
            pool->_amountToBuffer = amounts;
            return obj;
        });
        return world.Instantiate(&tpl)->GetComponent<ObjectPool>();
    }

    World world;
};

TEST_F(ObjectPoolTest, BuffersCopiesNamedAfterTheTemplateWithTheDefaultPastTheList) {
    // One amount for three templates: "Spark" gets its 2, the other two fall back to 10 each,
    // which makes 22 children in the container.
    ObjectPool* pool =
        MakePool({{"Spark", Named("built-spark")}, {"Smoke", Named("x")}, {"Ring", Named("y")}},
                 {false, false, false}, {2});
    ASSERT_EQ(ObjectPool::current(), pool);
    EXPECT_EQ(pool->IdleCount("Spark"), 2u);
    EXPECT_EQ(pool->IdleCount("Smoke"), 10u);
    EXPECT_EQ(pool->IdleCount("Ring"), 10u);
    SceneObject* container = world.Find("ObjectPool");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->transform().childCount(), 22u);
    for (Transform* t : container->transform().children())
        EXPECT_FALSE(t->sceneObject().activeSelf());
    // The copy carries the pooled name, not the "built-spark" its template gave it. PoolObject
    // later needs a name it knows to accept an object.
    EXPECT_EQ(container->transform().GetChild(0)->sceneObject().name(), "Spark");
}

TEST_F(ObjectPoolTest, HandsOutReturnsAndGrowsOnlyWhenAllowed) {
    ObjectPool* pool =
        MakePool({{"Fixed", Named("a")}, {"Grows", Named("b")}}, {false, true}, {1, 1});
    SceneObject* first = pool->GetObject("Fixed");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";
    EXPECT_EQ(pool->GetObject("Fixed"), nullptr) << "exhausted and may not grow";

    // Changed on purpose, so that the checks after PoolObject show the active state, parent and
    // position being put back.
    first->SetActive(true);
    first->transform().SetPosition({3, 4, 5});
    pool->PoolObject(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pool->containerObject()->transform());
    EXPECT_EQ(first->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(pool->GetObject("Fixed"), first) << "the returned copy is handed out again";

    SceneObject* g1 = pool->GetObject("Grows");
    // The only buffered copy went to g1, so this one has to be built on demand; it must come out
    // in the same state as a buffered one: named, without a parent and inactive.
    SceneObject* g2 = pool->GetObject("Grows");
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    EXPECT_NE(g1, g2);
    EXPECT_EQ(g2->name(), "Grows");
    EXPECT_EQ(g2->transform().parent(), nullptr);
    EXPECT_FALSE(g2->activeSelf());
    // Returned in the reverse of the order they were handed out, so first in, first out gives g2,
    // where a stack would give g1.
    pool->PoolObject(g2);
    pool->PoolObject(g1);
    EXPECT_EQ(pool->GetObject("Grows"), g2) << "first returned, first handed out";
}

TEST_F(ObjectPoolTest, UnknownNamesAndDestroyedCopiesAreRefused) {
    ObjectPool* pool = MakePool({{"Spark", Named("s")}}, {false}, {2});
    EXPECT_EQ(pool->GetObject("Nope"), nullptr);
    SceneObject* stray = world.CreateObject("Stray");
    pool->PoolObject(stray);
    EXPECT_TRUE(stray->activeSelf()) << "an object of no pooled template is left alone";
    // An unknown name must pass without an exception, which would fail the test.
    pool->AddObject("Nope", 5);

    // A copy destroyed while idle is skipped, not handed out dangling.
    world.DestroyImmediate(&pool->containerObject()->transform().GetChild(0)->sceneObject());
    // Two were buffered and one destroyed, so exactly one can still be handed out; the pool may
    // not grow, and the second request gets null.
    SceneObject* next = pool->GetObject("Spark");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool->GetObject("Spark"), nullptr);
}

TEST_F(ObjectPoolTest, AddObjectFillsUpButNeverTrims) {
    ObjectPool* pool = MakePool({{"Spark", Named("s")}}, {false}, {3});
    // Tops up to the amount rather than adding to it: 3 idle copies become 5, not 8.
    pool->AddObject("Spark", 5);
    EXPECT_EQ(pool->IdleCount("Spark"), 5u);
    pool->AddObject("Spark", 1);
    EXPECT_EQ(pool->IdleCount("Spark"), 5u) << "a smaller amount changes only the record";
    EXPECT_EQ(pool->_amountToBuffer[0], 1);

    // A template past the end of the amounts list gets its entry.
    world.DestroyImmediate(&pool->sceneObject());
    // The first pool had to go before this one could become current. With an empty list both
    // templates start at 10 copies, and asking for 12 of "B" lengthens the list to two entries and
    // adds 2 copies.
    ObjectPool* second = MakePool({{"A", Named("a")}, {"B", Named("b")}}, {false, false}, {});
    second->AddObject("B", 12);
    ASSERT_EQ(second->_amountToBuffer.size(), 2u);
    EXPECT_EQ(second->_amountToBuffer[1], 12);
    EXPECT_EQ(second->IdleCount("B"), 12u);
}

TEST_F(ObjectPoolTest, ASecondPoolRemovesItselfAndTheFirstStaysCurrent) {
    ObjectPool* first = MakePool({{"Spark", Named("s")}}, {false}, {1});
    ObjectPool* second = MakePool({{"Spark", Named("s")}}, {false}, {1});
    // A Ref can tell that its object is gone; the plain pointer `second` could not be used to ask
    // after the step.
    const Ref<SceneObject> secondObj = &second->sceneObject();
    EXPECT_EQ(ObjectPool::current(), first);
    // The extra pool is removed during the step, not at once, but it does not become current in
    // the meantime.
    world.Step(1.0 / 60);
    EXPECT_FALSE(secondObj.IsValid());
    EXPECT_EQ(ObjectPool::current(), first);
    EXPECT_EQ(first->IdleCount("Spark"), 1u) << "the second built nothing";
    EXPECT_EQ(world.Find("ObjectPool")->transform().childCount(), 1u);

    // Once the current pool is gone (its scene left), the next one takes over.
    world.DestroyImmediate(&first->sceneObject());
    EXPECT_EQ(ObjectPool::current(), nullptr);
    ObjectPool* third = MakePool({{"Spark", Named("s")}}, {false}, {1});
    EXPECT_EQ(ObjectPool::current(), third);
}

TEST_F(ObjectPoolTest, AParticleObjectGoesBackToThePoolWhenItsSystemStops) {
    auto sparkTpl = std::make_shared<ObjectTemplate>([](World& w) {
        SceneObject* obj = w.CreateObject("spark");
        auto* ps = obj->AddComponent<ParticleSystem>();
        // A single burst of 4 particles with no steady rate: emission lasts 0.1 s and particles
        // live 0.2 s, so the system is done after about 0.3 s, well within the 1 s stepped below.
        ps->burstCount = 4;
        ps->ratePerSec = 0;
        ps->durationSec = 0.1f;
        ps->startLifetimeSec = 0.2f;
        obj->AddComponent<game::ParticleSystemCallback>();
        return obj;
    });
    ObjectPool* pool = MakePool({{"Spark", sparkTpl}}, {false}, {1});
    SceneObject* spark = pool->GetObject("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
    spark->SetActive(true);
    spark->GetComponent<ParticleSystem>()->Play();
    // Nothing here calls PoolObject; the callback component must return the object when the system
    // stops.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(pool->IdleCount("Spark"), 1u);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(spark->transform().parent(), &pool->containerObject()->transform());
}

}  // namespace
