/*
 * Checks two kinds of singleton. DontDestroySingleton is a component that Instance() creates in
 * the current World when there is none, and that stays through scene loads until the application
 * quits; Singleton is a plain object built and initialized on first use. The first kind depends on
 * a living World, so each of its tests makes one before asking for the instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dont_destroy_singleton.h"
#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace {

using namespace game;

struct Manager : DontDestroySingleton<Manager> {
    int awakened = 0;
    void SingletonAwaked() override { ++awakened; }
};

TEST(DontDestroySingletonTest, CreatedOnceOnFirstUseAndSurvivesSceneLoads) {
    platform::World world;
    platform::World::RegisterScene("SingletonTestScene",
                                   [](platform::World& w) { w.CreateObject("x"); });
    Manager* a = Manager::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sceneObject().name(), "Manager");
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(a->awakened, 1);
    // This only asks for the load; the steps after it give the world frames to carry it out.
    world.LoadSceneAsync("SingletonTestScene");
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

TEST(DontDestroySingletonTest, SecondInstanceLogsAndRemovesItself) {
    platform::World world;
    std::vector<std::string> lines;
    // The sink refers to the local lines, so it is taken out again before the test can return.
    platform::Debug::SetSink(
        [&](platform::LogLevel, std::string_view l) { lines.emplace_back(l); });
    Manager* first = Manager::Instance();
    world.CreateObject("Intruder")->AddComponent<Manager>();
    // The intruder finds the place taken and asks for its own removal; after a step its object can
    // no longer be found.
    world.Step(1.0 / 60);
    platform::Debug::SetSink(nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(world.Find("Intruder"), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "singleton already Awake. Destroy(this):Intruder");
}

TEST(DontDestroySingletonTest, QuitClearsTheRegistrationAndANewWorldGetsAFreshOne) {
    {
        platform::World world;
        Manager* m = Manager::Instance();
        ASSERT_TRUE(m);
        world.SendApplicationQuit();
        // Instance() would create a new manager here and hide the answer, so the lookup that never
        // creates is used.
        EXPECT_EQ(Manager::InstanceIfExists(), nullptr);
    }
    // The first world ended with the block above, so the manager must come from this one.
    platform::World next;
    EXPECT_NE(Manager::Instance(), nullptr) << "no dangling instance from the old world";
}

// A plain singleton whose own Init fills it in: it must run once, on a whole object.
struct Registry : Singleton<Registry> {
    int inits = 0;
    std::vector<std::string> names;

  protected:
    // Run from the base constructor, this override would not be reached and names would not exist
    // yet; it has to be called after construction.
    void Init() override {
        ++inits;
        names = {"a", "b"};
    }
    // The constructor is protected, so the base needs friendship to build the object.
    friend class Singleton<Registry>;
    Registry() = default;
};

TEST(SingletonTest, TheDerivedInitRunsOnceOnFirstUse) {
    Registry& r = Registry::Instance();
    EXPECT_EQ(r.inits, 1);
    EXPECT_EQ(r.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(&Registry::Instance(), &r);
    EXPECT_EQ(Registry::Instance().inits, 1) << "later uses do not run it again";
}

}  // namespace
