/*
 * Checks the sprite effects by stepping a world at 60 frames a second and reading what the sprite
 * renderer holds. The animator swaps the renderer's sprite over time and reports each finished
 * round through a callback, while the flash changes the renderer's colour and later restores it.
 * The other tests cover the quad a sprite renderer queues for drawing and the lookup of sprites by
 * name. Components that read their fields on waking are set up on an inactive object, which is
 * then activated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fx/runtime_sprites.h"
#include "fx/sprite_animator.h"
#include "fx/sprite_flash.h"
#include "platform/app/debug.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;
using game::SpriteAnimator;

// 20 × 10 pixels at 10 pixels per unit make a sprite of 2 × 1 units, the size the quad test counts
// on.
std::shared_ptr<const render::Sprite> MakeSprite(const std::string& name) {
    auto tex = std::make_shared<render::Texture>(render::Image(20, 10));
    return std::make_shared<render::Sprite>(
        render::SpriteDef{.name = name, .texture = tex, .pixelsPerUnit = 10});
}

class SpriteEffectsTest : public ::testing::Test {
  protected:
    void TearDown() override { world.Shutdown(); }
    void Frame() { world.Step(1.0 / 60.0); }

    // An animator of `count` frames at 24 frames per second, not yet playing.
    SpriteAnimator* Animator(int count) {
        auto* o = world.CreateObject("Anim");
        // Kept inactive until the sprites and the callback are in place, so the animator does not
        // wake with an empty list.
        o->SetActive(false);
        renderer = o->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<SpriteAnimator>();
        for (int i = 0; i < count; ++i) {
            a->_sprites.push_back(MakeSprite("f" + std::to_string(i)));
            names.push_back("f" + std::to_string(i));
        }
        a->onAnimationEnd = [this] { ++ends; };
        o->SetActive(true);
        return a;
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name() : ""; }

    World world;
    SpriteRenderer* renderer = nullptr;
    std::vector<std::string> names;
    int ends = 0;
};

// Runs once with and once without hiding at the end. Hiding turns the renderer off but leaves the
// last sprite set, so both rounds expect f5.
TEST_F(SpriteEffectsTest, SinglePlayEndsOnceOnTheLastFrame) {
    for (bool hide : {false, true}) {
        ends = 0;
        SpriteAnimator* a = Animator(6);
        a->_hideOnEnd = hide;
        a->Play(false);
        std::vector<std::string> shown;
        // A full second, while six sprites at 24 a second take about a quarter of one. The rest of
        // the time would reveal a second end call or a restart.
        for (int i = 0; i < 60; ++i) {
            Frame();
            // Each sprite stays up for two or three steps, so repeats are folded to leave the bare
            // order.
            if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4", "f5"}));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(a->playing());
        EXPECT_EQ(Shown(), "f5") << "it stays on the last frame";
        EXPECT_EQ(renderer->enabled(), !hide);
        world.Destroy(&a->sceneObject());
        Frame();
        names.clear();
    }
}

TEST_F(SpriteEffectsTest, ReversedPlayRunsFromTheEnd) {
    SpriteAnimator* a = Animator(3);
    a->Play(true);
    Frame();
    EXPECT_EQ(Shown(), "f2");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Shown(), "f0");
    EXPECT_EQ(ends, 1);
}

TEST_F(SpriteEffectsTest, LoopEndsEveryRoundAndPlayOnAwakeStartsIt) {
    auto* o = world.CreateObject("Loop");
    o->SetActive(false);
    renderer = o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<SpriteAnimator>();
    for (int i = 0; i < 4; ++i) a->_sprites.push_back(MakeSprite("f" + std::to_string(i)));
    a->_loop = true;
    a->_playOnAwake = true;
    a->onAnimationEnd = [this] { ++ends; };
    o->SetActive(true);
    // A round lasts until the last of four frames shows (3/24 s, about 8 frames at 60): a
    // second holds about seven.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(a->playing());
    EXPECT_GE(ends, 6);
    EXPECT_LE(ends, 8);
    // Stopped first, so that the reset to the first sprite is not followed by more playing.
    a->Stop();
    a->Reset();
    EXPECT_EQ(Shown(), "f0");
}

TEST_F(SpriteEffectsTest, SpriteRendererQueuesItsQuadWithItsColour) {
    auto* o = world.CreateObject("S");
    o->transform().SetPosition({1, 2, 3});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite("s");
    r->color = Color{1, 0, 0, 0.5f};
    render::WorldQuad q;
    ASSERT_TRUE(r->BuildQuad(q));
    EXPECT_EQ(q.corners[0], Vector3(0, 1.5f, 3));  // 2 × 1 units around the centre
    EXPECT_EQ(q.corners[2], Vector3(2, 2.5f, 3));
    EXPECT_EQ(q.color, glm::vec4(1, 0, 0, 0.5f));
    // The queue is static and may hold quads from elsewhere, so it is emptied before the count and
    // again afterwards.
    Graphics::ClearQueuedQuads();
    o->AddComponent<SpriteRenderer>();  // no sprite: nothing
    r->LateUpdate();
    EXPECT_EQ(Graphics::queuedQuads().size(), 1u);
    Graphics::ClearQueuedQuads();
}

// The flash ignores the colour it is given: green is passed in, yet the sprite turns white. 15
// frames are 0.25 s, past the 0.2 s flash, so the red is back by then.
TEST_F(SpriteEffectsTest, FlashTurnsASpriteWhiteForAWhile) {
    auto* o = world.CreateObject("Hit");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->color = Color{1, 0, 0, 1};
    auto* flash = o->AddComponent<game::SpriteFlash>();
    flash->StartFlash(Color{0, 1, 0, 1}, 0.2f);
    EXPECT_EQ(r->color, (Color{1, 1, 1, 1})) << "always white";
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(r->color, (Color{1, 0, 0, 1}));

    // Cut short by a disable: the colour comes back when it is enabled again.
    flash->StartFlash(Color{}, 1);
    flash->SetEnabled(false);
    flash->SetEnabled(true);
    EXPECT_EQ(r->color, (Color{1, 0, 0, 1}));

    auto* parent = world.CreateObject("Hidden");
    parent->SetActive(false);
    flash->_parent = parent;
    flash->StartFlash(Color{}, 1);
    EXPECT_EQ(r->color, (Color{1, 0, 0, 1})) << "no flash while its parent is hidden";
}

TEST_F(SpriteEffectsTest, RuntimeSpritesLooksUpByName) {
    std::vector<std::string> lines;
    Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto* o = world.CreateObject("Icons");
    // Names and sprites are paired by position, and both lists must be filled before activation,
    // when the repeated name is noticed.
    o->SetActive(false);
    auto* set = o->AddComponent<game::RuntimeSprites>();
    set->_names = {"gold", "gem", "gold"};
    set->_sprites = {MakeSprite("a"), MakeSprite("b"), MakeSprite("c")};
    o->SetActive(true);
    EXPECT_EQ(set->GetSprite("gem")->name(), "b");
    EXPECT_EQ(set->GetSprite("gold")->name(), "a") << "the first of a repeated name stays";
    EXPECT_EQ(set->GetSprite("ruby"), nullptr);
    Debug::SetSink({});
    EXPECT_EQ(lines.size(), 2u) << "one line for the repeat, one for the unknown name";
}

}  // namespace
