/*
 * Steps a particle system inside a real world at a fixed 1/60 s and checks when it reports its
 * stop and what it puts in the quad queue. Tests take a silent burst from the fixture, adjust its
 * fields, then call Play. The quad queue is static state, so teardown clears it along with the
 * world, or quads would carry over into the next test.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;

class ParticleSystemTest : public ::testing::Test {
  protected:
    void TearDown() override {
        world.Shutdown();
        Graphics::ClearQueuedQuads();
    }
    // With no rate, the 12 burst particles are all there is. The 0.2 s duration is shorter than a
    // life, so the last particle's death decides the end.
    ParticleSystem* MakeBurst() {
        SceneObject* obj = world.CreateObject("Sparks");
        obj->SetActive(false);  // set up before it wakes, as a template does
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->burstCount = 12;
        ps->ratePerSec = 0;
        ps->durationSec = 0.2f;
        ps->startLifetimeSec = 0.5f;
        obj->SetActive(true);
        return ps;
    }
    World world;
};

TEST_F(ParticleSystemTest, ABurstRunsOutAndReportsTheStopOnce) {
    ParticleSystem* ps = MakeBurst();
    int stops = 0;
    ps->AddOnStopped([&] { ++stops; });
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
    world.Step(1.0 / 60);
    int frames = 1;
    while (ps->isPlaying() && frames < 120) {
        EXPECT_EQ(stops, 0);
        world.Step(1.0 / 60);
        ++frames;
    }
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stops, 1);
    // Lives are 0.4 to 0.6 s: it rests within that, not at the first frame nor much later.
    EXPECT_GE(frames, 24);
    // The longest life, 0.6 s, is 36 steps, which leaves two to spare.
    EXPECT_LE(frames, 38);
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(stops, 1) << "a system at rest reports nothing more";
    ps->Play();
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(stops, 2) << "each play that ends reports once";
}

TEST_F(ParticleSystemTest, ALoopingSystemRestsOnlyAfterStop) {
    ParticleSystem* ps = MakeBurst();
    ps->loop = true;
    ps->ratePerSec = 30;
    int stops = 0;
    ps->AddOnStopped([&] { ++stops; });
    ps->Play();
    for (int i = 0; i < 240; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(stops, 0);
    ps->Stop();
    // One second outlasts the particles still alive at Stop.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StartColourAndScaleReachTheDrawnQuads) {
    ParticleSystem* ps = MakeBurst();
    ps->burstCount = 1;
    ps->startSize = 0.5f;
    ps->startSpeed = 0;
    ps->startColor = Color{1, 0, 0, 1};
    ps->transform().SetLocalScale({2, 2, 2});
    ps->Play();
    // Called directly, so the quad is queued without a step that would age the particle.
    ps->LateUpdate();
    ASSERT_EQ(Graphics::queuedQuads().size(), 1u);
    const render::WorldQuad& q = Graphics::queuedQuads()[0];
    EXPECT_EQ(q.color.r, 1);
    EXPECT_EQ(q.color.g, 0);
    EXPECT_NEAR(glm::length(q.corners[2] - q.corners[1]), 1.0f, 1e-5) << "size 0.5 at scale 2";
}

}  // namespace
