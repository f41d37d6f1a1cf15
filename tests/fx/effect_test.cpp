/*
 * Checks that an effect object removes itself when its animator leaves the "Play" state, and that
 * one without an animator stays.
 */
#include "fx/effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;

class EffectTest : public ::testing::Test {
  protected:
    void TearDown() override { world.Shutdown(); }
    World world;
};

TEST_F(EffectTest, AnEffectRemovesItselfOnceItsAnimatorLeavesPlay) {
    auto controller = std::make_shared<AnimatorController>();
    // "Play" lasts 0.25 s, about 15 steps: after 10 steps the effect must still exist, after 30 it
    // must be gone.
    controller->AddState("Play", 0.25f, false).AddState("Done", 1, true);
    controller->AddTransition({.from = Animator::StringToHash("Play"),
                               .to = Animator::StringToHash("Done"),
                               .conditions = {},
                               .hasExitTime = true});
    SceneObject* animated = world.CreateObject("Burst");
    animated->AddComponent<Animator>()->SetController(controller);
    animated->AddComponent<game::Effect>();
    SceneObject* still = world.CreateObject("Still");
    still->AddComponent<game::Effect>();
    // Refs can be asked whether their object still exists; the raw pointer would dangle after the
    // removal.
    const Ref<SceneObject> animatedRef = animated, stillRef = still;

    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(animatedRef.IsValid()) << "still playing";
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(animatedRef.IsValid());
    EXPECT_TRUE(stillRef.IsValid()) << "no animator, no removal";
}

}  // namespace
