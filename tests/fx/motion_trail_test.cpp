/*
 * Runs a motion trail and its ghost renderers in a real World, stepped at 60 frames per second,
 * and checks what the ghosts show. The fixture builds a runner and a disabled trail; a test
 * adjusts them, enables the trail, runs frames and reads the ghosts back as children of the trail
 * object. Child 0 is the template and the ghosts follow it, which the indexing here relies on. One
 * test leaves the trail off and drives a single ghost's renderer by hand.
 */
#include "fx/motion_trail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "fx/motion_trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using game::MotionTrail;
using game::MotionTrailRenderer;

// A constant step lets a count of frames stand for a span of time: 6 frames are 0.1 s, the gap
// between two ghosts.
constexpr float kFrame = 1.0f / 60.0f;

class MotionTrailTest : public ::testing::Test {
  protected:
    // Also runs when an ASSERT has ended the test early.
    void TearDown() override { world.Shutdown(); }

    // A runner of two boxes and a trail of template + `ghosts` ghosts, the trail disabled.
    void Build(int ghosts) {
        runner = world.CreateObject("Runner");
        runner->transform().SetPosition({3, 0, 10});
        auto* body = world.CreateObject("Body", &runner->transform());
        body->AddComponent<MeshRenderer>()->mesh =
            std::make_shared<render::Mesh>(render::MeshBuilder::Box({1, 2, 1}));
        auto* head = world.CreateObject("Head", &runner->transform());
        head->transform().SetLocalPosition({0, 1.5f, 0});
        head->AddComponent<MeshRenderer>()->mesh =
            std::make_shared<render::Mesh>(render::MeshBuilder::Box({0.5f, 0.5f, 0.5f}));

        auto ghostMat = std::make_shared<render::Material>("Custom/Ghost");
        trailObj = world.CreateObject("MotionTrail");
        // Goes one past `ghosts` because child 0 is the template: Build(1) makes children 0 and 1,
        // Build(0) the template alone.
        for (int i = 0; i <= ghosts; ++i) {
            auto* g =
                world.CreateObject(i == 0 ? "GhostTemplate" : "Ghost", &trailObj->transform());
            g->SetActive(false);
            g->AddComponent<MeshRenderer>()->SetSharedMaterial(ghostMat);
            g->AddComponent<MotionTrailRenderer>();
        }
        trail = trailObj->AddComponent<MotionTrail>();
        // Kept off until the target and value name are set. Tests enable it themselves, and the
        // first ghost shows within that call.
        trail->SetEnabled(false);
        trail->TargetSkinMesh = runner;
        trail->ValueName = "_Fade";
    }

    // Frames until `seconds` have passed; calls `each` after every frame.
    template <class Fn>
    void Run(float seconds, Fn&& each) {
        // Adding 0.5 rounds to the nearest frame; plain truncation would lose one whenever the
        // division lands just under a whole number.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            each();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    // Index 0 is the template, 1 the first ghost. Ghosts added as the pool grows become children
    // too, so loops over them end at childCount().
    SceneObject& Ghost(size_t i) { return trailObj->transform().GetChild(i)->sceneObject(); }

    World world;
    // Plain pointers to objects the world owns; after a Destroy they dangle until Build sets them
    // again.
    SceneObject* runner = nullptr;
    SceneObject* trailObj = nullptr;
    MotionTrail* trail = nullptr;
};

// The camera behind the runner, as in a race: a ghost left behind lies between them, and fades
// by how much nearer the camera it is, gone a little past a body length; beside the runner (or
// beyond it) it keeps its own fade.
TEST_F(MotionTrailTest, GhostsNearerTheCameraThanTheRunnerFadeOut) {
    // The trail stays disabled, so the one ghost is shown and placed only by the loop below.
    Build(1);
    auto* camObj = world.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->isMain = true;
    camObj->transform().SetPosition({3, 2, 4});  // 6 behind the runner at z 10, looking along +z
    struct Case {
        float ghostZ;
        float shown;  // the fade the material shows, its own step being 0
    };
    // The runner is 6 in front of the camera. A ghost at z 11 is 7 away, farther than the runner,
    // and gets no extra fade; one at z 6 is 2 away, so 4 nearer than the runner, and is fully
    // faded.
    const Case cases[] = {
        {10, 0},                                               // at the runner
        {11, 0},                                               // beyond it
        {10 - MotionTrailRenderer::kNearFadeDepth / 2, 0.5f},  // half way to gone
        {10 - MotionTrailRenderer::kNearFadeDepth, 1},         // gone
        {6, 1},                                                // right in front of the camera
    };
    SceneObject& ghost = Ghost(1);
    auto* r = ghost.GetComponent<MotionTrailRenderer>();
    r->SkinMesh = runner;
    r->ValueName = "_Fade";
    r->ValueTimeDelay = 10;  // the ghost's own fade holds at 0 meanwhile
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ghostZ);
        ghost.transform().SetPosition({3, 0, c.ghostZ});
        ghost.SetActive(true);
        world.Step(kFrame);
        // The near fade is kept apart from the ghost's own: fadeValue() stays 0 while shownFade()
        // and the material carry the result.
        EXPECT_FLOAT_EQ(r->fadeValue(), 0);
        EXPECT_NEAR(r->shownFade(), c.shown, 1e-4);
        EXPECT_NEAR(ghost.GetComponent<MeshRenderer>()->material().GetFloat("_Fade", -1), c.shown,
                    1e-4);
        // Hidden again so that each case begins with a new activation at its own place.
        ghost.SetActive(false);
    }
}

TEST_F(MotionTrailTest, DashOfThreeSecondsGrowsThePoolToElevenOrTwelveGhosts) {
    // The pool starts with one ghost and must grow. With a new ghost every 0.1 s and each staying
    // about 1.1 s, 11 or 12 are out together before the first can be used again.
    Build(1);
    trail->UseLifeTime = true;
    trail->EffectLifeTime = 3;
    trail->SetEnabled(true);

    size_t maxActive = 0;
    int emitted = 0;
    // Indexed by child, entry 0 unused; 64 is well above the 13 children expected at most.
    std::vector<bool> wasActive(64, false);
    auto watch = [&] {
        maxActive = std::max(maxActive, trail->activeGhostCount());
        for (size_t i = 1; i < trailObj->transform().childCount(); ++i) {
            const bool active = Ghost(i).activeSelf();
            // Counts each change from hidden to shown, so a ghost taken from the pool again counts
            // again.
            if (active && !wasActive[i]) ++emitted;
            wasActive[i] = active;
        }
    };
    // Samples the state right after enabling, when the first ghost is already out.
    watch();
    // 5 s covers the 3 s of emission and leaves 2 s for the last ghosts to fade.
    Run(5, watch);

    EXPECT_GE(trail->ghostCount(), 11u);
    EXPECT_LE(trail->ghostCount(), 12u);
    EXPECT_GE(maxActive, 11u);
    EXPECT_LE(maxActive, trail->ghostCount());
    // One ghost every 0.1 s for 3 s, then the emission stops.
    EXPECT_GE(emitted, 30);
    EXPECT_LE(emitted, 31);
    EXPECT_EQ(trail->activeGhostCount(), 0u) << "every ghost has faded out";
    EXPECT_FALSE(Ghost(0).activeSelf()) << "the template is never shown";
}

TEST_F(MotionTrailTest, GhostFadesInElevenStepsAndFreesItself) {
    Build(1);
    trail->SetEnabled(true);
    MotionTrailRenderer* ghost = Ghost(1).GetComponent<MotionTrailRenderer>();
    auto* renderer = Ghost(1).GetComponent<MeshRenderer>();
    ASSERT_TRUE(Ghost(1).activeSelf()) << "the first ghost shows at once";
    trail->SetEnabled(false);  // one ghost only

    // Starts with the value shown before any frame has run, which must be 0: the first of the
    // eleven values 0, 0.1 and so on up to 1.
    std::vector<float> values{renderer->material().GetFloat("_Fade", -1)};
    Run(1.5f, [&] {
        if (!Ghost(1).activeSelf()) return;
        const float v = renderer->material().GetFloat("_Fade", -1);
        // A value can hold for several frames, so only changes are recorded; the 90 frames then
        // come down to one entry per step.
        if (v != values.back()) values.push_back(v);
    });
    ASSERT_EQ(values.size(), 11u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], 0.1f * i, 1e-4f);
    EXPECT_FALSE(Ghost(1).activeSelf());
    EXPECT_NEAR(ghost->fadeValue(), 1.0f, 1e-4f);
}

TEST_F(MotionTrailTest, GhostIsTheRunnersPoseWhereTheRunnerStood) {
    // Two ghosts, so Ghost(2) already exists when the second showing is due.
    Build(2);
    runner->transform().SetRotation(math::Euler(0, 90, 0));
    trail->SetEnabled(true);
    SceneObject& g = Ghost(1);
    EXPECT_EQ(g.transform().position(), runner->transform().position());
    const render::Mesh* baked = g.GetComponent<MotionTrailRenderer>()->bakedMesh();
    ASSERT_NE(baked, nullptr);
    // The runner is two boxes, and a box has the same number of vertices at any size, so the baked
    // mesh holds twice the count of one box.
    EXPECT_EQ(baked->VertexCount(), 2 * render::MeshBuilder::Box({1, 1, 1}).VertexCount());
    EXPECT_EQ(g.GetComponent<MeshRenderer>()->mesh.get(), baked);

    // Moving on: the ghost stays where it was left, and the next one appears at the new place.
    runner->transform().SetPosition({3, 0, 20});
    Run(0.1f);
    EXPECT_EQ(g.transform().position(), Vector3(3, 0, 10));
    ASSERT_TRUE(Ghost(2).activeSelf());
    EXPECT_EQ(Ghost(2).transform().position(), Vector3(3, 0, 20));
}

TEST_F(MotionTrailTest, MissingTargetOrValueNameEmitsNothing) {
    // Case 0 lacks the target, case 1 the value name. The expected pool of 1 is the ghost Build
    // made, the template not being counted.
    for (int missing = 0; missing < 2; ++missing) {
        Build(1);
        if (missing == 0)
            trail->TargetSkinMesh.Reset();
        else
            trail->ValueName.clear();
        trail->SetEnabled(true);
        Run(1);
        EXPECT_EQ(trail->activeGhostCount(), 0u) << "case " << missing;
        EXPECT_EQ(trail->ghostCount(), 1u) << "case " << missing;
        world.Destroy(trailObj);
        world.Destroy(runner);
        // This step lets the destruction go through before Build makes the next set in the same
        // world.
        world.Step(kFrame);
    }
}

TEST_F(MotionTrailTest, TargetGoneMidDashStopsShowingGhosts) {
    Build(1);
    trail->SetEnabled(true);
    Run(0.25f);
    world.Destroy(runner);
    // Taken once the runner is gone: the next 2 s must add nothing to it, while the ghosts already
    // out still fade and hide.
    const size_t pool = trail->ghostCount();
    Run(2);
    EXPECT_EQ(trail->activeGhostCount(), 0u);
    EXPECT_EQ(trail->ghostCount(), pool) << "no ghosts are added without a runner";
}

TEST_F(MotionTrailTest, TrailWithOnlyItsTemplateGetsAGhostInsteadOfHanging) {
    // With no ghost to take, the first emission has to make one.
    Build(0);
    trail->SetEnabled(true);
    Run(0.2f);
    EXPECT_GE(trail->ghostCount(), 1u);
    EXPECT_GE(trail->activeGhostCount(), 1u);
}

TEST_F(MotionTrailTest, ColoursReachEveryGhostAndGrownCopies) {
    Build(1);
    // Set before enabling, so ghosts copied later must carry the colours too. The loops below
    // start at 0 because the template is coloured as well.
    trail->SetColor("_Color", Color{1, 0, 0, 1});
    trail->SetColor("_Color2", Color{0, 0, 1, 1});
    trail->SetEnabled(true);
    Run(0.5f);  // grows the pool
    ASSERT_GT(trail->ghostCount(), 2u);
    for (size_t i = 0; i < trailObj->transform().childCount(); ++i) {
        auto& m = Ghost(i).GetComponent<MeshRenderer>()->material();
        EXPECT_EQ(m.GetColor("_Color"), glm::vec4(1, 0, 0, 1)) << i;
        EXPECT_EQ(m.GetColor("_Color2"), glm::vec4(0, 0, 1, 1)) << i;
    }
    // A later character change recolours the grown ghosts too.
    trail->SetColor("_Color", Color{0, 1, 0, 1});
    for (size_t i = 0; i < trailObj->transform().childCount(); ++i)
        EXPECT_EQ(Ghost(i).GetComponent<MeshRenderer>()->material().GetColor("_Color"),
                  glm::vec4(0, 1, 0, 1))
            << i;
    // Ghosts fade on their own: each has its own material.
    std::set<const render::Material*> mats;
    // Starts at 1 because ghostCount() leaves out the template. Ghosts sharing a material would
    // fall together in the set and make it smaller than the count.
    for (size_t i = 1; i < trailObj->transform().childCount(); ++i)
        mats.insert(Ghost(i).GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(mats.size(), trail->ghostCount());
}

}  // namespace
