/*
 * Checks three visual helpers: a shader fader, a shaker and a textured quad sprite. The fader and
 * the shaker are plain objects, so a test steps the world and then calls their Update by hand,
 * once per frame. The sprite is a component and is set up by the world's own step. The game's
 * pause state and the store of shared quads are static, so the fixture resets both after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/time_mgr.h"
#include "fx/object_shaking.h"
#include "fx/texture_sprite.h"
#include "fx/visual_shader.h"
#include "platform/app/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

class RendererEffectsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        world.Shutdown();
        game::TimeMgr::Reset();
        game::TextureSprite::ClearStoredMesh();
    }
    // Steps first, so the Update that follows sees the time of this frame.
    void Frame() { world.Step(1.0 / 60.0); }

    World world;
};

TEST_F(RendererEffectsTest, VisualShaderHideCallsBackOnceAfterHalfASecond) {
    auto* owner = world.CreateObject("Figure");
    owner->AddComponent<MeshRenderer>();
    auto* arm = world.CreateObject("Arm", &owner->transform());
    arm->SetActive(false);  // hidden parts are faded too
    arm->AddComponent<MeshRenderer>();

    game::VisualShader vs;
    vs.SetOwner(owner->transform());
    EXPECT_EQ(vs.rendererCount(), 2u);
    int calls = 0;
    int framesToHide = 0;
    // Counts the calls instead of setting a flag, so a repeat within the 120 frames, four times
    // the fade, would show.
    vs.Hide([&] { ++calls; });
    for (int i = 0; i < 120; ++i) {
        Frame();
        vs.Update();
        // Counts the frames that end without the callback: half a second is 30 frames, and a call
        // on the 30th leaves 29.
        if (calls == 0) ++framesToHide;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(framesToHide, 29, 1);
    EXPECT_FALSE(vs.hiding());
    EXPECT_EQ(owner->GetComponent<MeshRenderer>()->material().GetFloat("_Alpha", -1), 0);
    EXPECT_EQ(arm->GetComponent<MeshRenderer>()->material().GetFloat("_Alpha", -1), 0);
}

TEST_F(RendererEffectsTest, VisualShaderRimFlashFadesOut) {
    auto* owner = world.CreateObject("Figure");
    auto* r = owner->AddComponent<MeshRenderer>();
    game::VisualShader vs;
    vs.SetOwner(owner->transform());
    vs.SetRimColor(Color{1, 0, 0, 1});
    EXPECT_EQ(r->material().GetColor("_RimColor"), glm::vec4(1, 0, 0, 1));
    Frame();
    vs.Update();
    // The -1 is returned if the value was never set, which keeps that case apart from a flash that
    // has faded to 0.
    const float early = r->material().GetFloat("_RimPower", -1);
    EXPECT_GT(early, 0.9f);
    // With the frame above this makes 41 frames, about 0.68 s, by which time the flash must have
    // ended at exactly 0.
    for (int i = 0; i < 40; ++i) {
        Frame();
        vs.Update();
    }
    EXPECT_EQ(r->material().GetFloat("_RimPower", -1), 0);
    EXPECT_FALSE(vs.rimActive());
}

TEST_F(RendererEffectsTest, ShakeAlternatesAndReturnsToRest) {
    // A set seed makes the offsets the same on each run, so the check that it moved at all does
    // not depend on luck.
    Random::Seed(7);
    auto* o = world.CreateObject("Shaky");
    o->transform().SetLocalPosition({2, 3, 0});
    game::ObjectShaking shake;
    shake.Init(*o);
    shake.SetShaking(5, 0.5f);
    bool moved = false;
    // 20 frames are about 0.33 s, so the 0.5 s shake is still under way when the game is paused.
    for (int i = 0; i < 20; ++i) {
        Frame();
        shake.Update();
        const Vector3 p = o->transform().localPosition();
        const float dx = std::fabs(p.x - 2), dy = std::fabs(p.y - 3);
        EXPECT_LT(std::max(dx, dy), 0.5f) << "at most power × 0.1";
        if (i % 2 == 0) {
            EXPECT_EQ(p, Vector3(2, 3, 0)) << "the first of each pair rests, frame " << i;
        }
        moved = moved || dx > 0 || dy > 0;
    }
    EXPECT_TRUE(moved);
    // Paused, the shake does not run out.
    game::TimeMgr::PauseGame();
    // 1 s of frames would end the shake if its time ran on during the pause.
    for (int i = 0; i < 60; ++i) {
        Frame();
        shake.Update();
    }
    EXPECT_TRUE(shake.shaking());
    game::TimeMgr::UnpauseGame();
    // 20 frames before the pause and 30 after make about 0.83 s of running time, past the 0.5 s,
    // and the object must be back at its rest position.
    for (int i = 0; i < 30; ++i) {
        Frame();
        shake.Update();
    }
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(o->transform().localPosition(), Vector3(2, 3, 0));
}

TEST_F(RendererEffectsTest, TextureSpritesShareOneQuadPerRectangle) {
    auto tex = std::make_shared<render::Texture>(render::Image(200, 100));
    auto make = [&](float x) {
        auto* o = world.CreateObject("Icon");
        auto* s = o->AddComponent<game::TextureSprite>();
        s->texture = tex;
        s->rect = {x, 50, 50, 50};
        s->SetOrderInLayer(4);
        return s;
    };
    // `a` and `b` use the same rectangle and `c` another, so three sprites need only two stored
    // quads.
    game::TextureSprite* a = make(0);
    game::TextureSprite* b = make(0);
    game::TextureSprite* c = make(100);
    Frame();  // Start applies sorting, texture and mesh
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    auto* rc = c->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra->mesh && rc->mesh);
    EXPECT_EQ(ra->mesh, rb->mesh);
    EXPECT_NE(ra->mesh, rc->mesh);
    EXPECT_EQ(game::TextureSprite::storedMeshCount(), 2u);
    // Corners bottom-left, top-right, bottom-right, top-left.
    EXPECT_EQ(rc->mesh->uvs,
              (std::vector<glm::vec2>{{0.5f, 0.5f}, {0.75f, 1}, {0.75f, 0.5f}, {0.5f, 1}}));
    EXPECT_EQ(ra->material().GetTexture("_MainTex"), tex);
    EXPECT_EQ(ra->material().renderQueue, game::TextureSprite::kSortingQueueBase + 4);

    game::TextureSprite::ClearStoredMesh();
    EXPECT_EQ(game::TextureSprite::storedMeshCount(), 0u);
    // Clearing the store takes no mesh from a sprite: `b` still holds the old quad, while `a` asks
    // again and gets a new one.
    a->UpdateMesh();
    EXPECT_NE(ra->mesh, rb->mesh) << "a fresh quad after the store was cleared";

    a->rect = {0, 0, 40, 20};
    a->MatchScaleToRect();
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
    a->FitRectToTexture();
    EXPECT_EQ(a->rect.width, 200);
}

}  // namespace
