/*
 * Checks an effect object that passes colour, playing, tweens and scale on to the parts listed in
 * it. The fixture gives it two particle systems: one on its own object, left out of the list, and
 * one on a child, which is listed together with a tween. Checking both shows which calls reach the
 * list and which reach the effect's own system.
 */
#include "fx/particle_effect.h"

#include <gtest/gtest.h>

#include "fx/ui_effect_emitter_widget.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/ui/panel.h"
#include "platform/ui/position_tween.h"

namespace {

using namespace platform;
using game::ParticleEffect;

class ParticleEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* root = world.CreateObject("Effect");
        root->SetActive(false);  // set up before it wakes, as a template does
        effect = root->AddComponent<ParticleEffect>();
        emitter = root->AddComponent<game::UIEffectEmitterWidget>();
        own = root->AddComponent<ParticleSystem>();
        // Neither system plays on waking, so a playing system can only be the result of the call
        // under test.
        own->playOnAwake = false;
        SceneObject* child = world.CreateObject("Sparkle", &root->transform());
        childPs = child->AddComponent<ParticleSystem>();
        childPs->playOnAwake = false;
        childPs->loop = true;
        tween = child->AddComponent<ui::PositionTween>();
        tween->SetTo({0, 100, 0});
        tween->duration = 0.5f;
        // `own` is left out of the list, so that calls meant for listed systems can be seen to
        // pass it by.
        effect->_psInfos = {{childPs}};
        effect->_tweeners = {{tween}};
        effect->_scale = {2, 2, 2};
        root->SetActive(true);
    }
    void TearDown() override {
        world.Shutdown();
        Graphics::ClearQueuedQuads();
    }

    World world;
    ParticleEffect* effect = nullptr;
    game::UIEffectEmitterWidget* emitter = nullptr;
    ParticleSystem* own = nullptr;
    ParticleSystem* childPs = nullptr;
    ui::PositionTween* tween = nullptr;
};

TEST_F(ParticleEffectTest, ColourAndPlayReachTheListedSystemsOnly) {
    effect->SetColor({0, 1, 0, 1});
    EXPECT_EQ(childPs->startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(own->startColor, Color{}) << "not listed";
    effect->PlayEffect();
    EXPECT_TRUE(childPs->isPlaying());
    EXPECT_FALSE(own->isPlaying());
}

TEST_F(ParticleEffectTest, PlayInScenePlaysItsOwnSystemAndReplaysTheTweens) {
    // 1 s outlasts the 0.5 s tween that began on waking; only then does a playing tween prove a
    // replay.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(tween->isPlaying()) << "the tween ran out";
    effect->PlayInScene();
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(tween->isPlaying());
    // No frame has run since the replay, so the tween must be exactly at its start.
    EXPECT_EQ(tween->factor(), 0);
}

TEST_F(ParticleEffectTest, TargetingAUiObjectHangsTheEmitterThereAtTheEffectsScale) {
    SceneObject* target = world.CreateObject("Slot");
    auto* panel = target->AddComponent<ui::Panel>();
    // Lets the tween run out here too, so that the last check shows the new target restarting it.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    effect->SetTargetUiTransform(&target->transform(), panel, 7);
    EXPECT_EQ(effect->transform().parent(), &target->transform());
    EXPECT_EQ(effect->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(emitter->depth(), 7);
    EXPECT_EQ(emitter->parentPanel(), panel);
    // The effect and its child each get `_scale` as their own local scale.
    EXPECT_EQ(effect->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(childPs->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(tween->isPlaying());
}

}  // namespace
