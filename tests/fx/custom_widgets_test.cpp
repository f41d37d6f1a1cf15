/*
 * Tests two small UI components by stepping the world at 1/60 s and looking at the widgets they
 * control. The sprite animation writes frame names to a SpriteWidget on the same object, and
 * Shown() reduces them to the sequence of changes. The scroll bounds component takes a list and a
 * scroll view, and sets the size, pivot and position of a widget on its own object. Component
 * fields are filled in before the first step, which is when the components are set going.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/ui_scroll_bounds.h"
#include "fx/ui_sprite_custom_animation.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/sprite_widget.h"

namespace {

using namespace platform;
using game::UISpriteCustomAnimation;

class UiCustomWidgetTest : public ::testing::Test {
  protected:
    // The clock is static and shared between tests, so it is reset here for the animation timing
    // to start from the same point.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { world.Shutdown(); }

    UISpriteCustomAnimation* MakeAnimation(bool loop) {
        SceneObject* obj = world.CreateObject("Coin");
        sprite = obj->AddComponent<ui::SpriteWidget>();
        auto* anim = obj->AddComponent<UISpriteCustomAnimation>();
        anim->frames = {"coin_0", "coin_1", "coin_2"};
        // At 20 frames a second a sprite stays for 0.05 s, or about three steps of 1/60 s.
        anim->framerate = 20;
        anim->loop = loop;
        anim->playOnAwake = true;
        return anim;
    }
    // The sprite names shown over `frames` frames of 1/60 s, with a change recorded once.
    std::vector<std::string> Shown(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            world.Step(1.0 / 60);
            // Just changes are recorded, so a list such as coin_0, coin_1 says nothing about how
            // long a sprite was shown. A sprite that returns later is listed again.
            if (out.empty() || out.back() != sprite->spriteName())
                out.push_back(sprite->spriteName());
        }
        return out;
    }

    World world;
    ui::SpriteWidget* sprite = nullptr;
};

TEST_F(UiCustomWidgetTest, AOnceAnimationStopsOnItsLastFrameAndPlayStartsItOver) {
    UISpriteCustomAnimation* anim = MakeAnimation(false);
    // Thirty steps are 0.5 s, much longer than the 0.15 s the three sprites need, so a wrap back
    // to coin_0 would show up in the list.
    EXPECT_EQ(Shown(30), (std::vector<std::string>{"coin_0", "coin_1", "coin_2"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->frameIndex, 2);
    EXPECT_EQ(sprite->spriteName(), "coin_2");

    anim->Play();
    EXPECT_EQ(anim->frameIndex, 0);
    EXPECT_EQ(sprite->spriteName(), "coin_0");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(UiCustomWidgetTest, ALoopWrapsAndReverseShowsTheListBackToFront) {
    UISpriteCustomAnimation* anim = MakeAnimation(true);
    // Fourteen steps are enough to come round to coin_0 again but not to move on to coin_1.
    EXPECT_EQ(Shown(14), (std::vector<std::string>{"coin_0", "coin_1", "coin_2", "coin_0"}));
    EXPECT_TRUE(anim->isPlaying());
    anim->Reset();
    anim->Play(true);
    // Checked before the next step: playing in reverse shows the last sprite at once.
    EXPECT_EQ(sprite->spriteName(), "coin_2");
    EXPECT_EQ(Shown(8), (std::vector<std::string>{"coin_2", "coin_1", "coin_0"}));
}

TEST_F(UiCustomWidgetTest, NoSpriteWidgetOrNoFramesDisablesIt) {
    auto* bare = world.CreateObject("Bare")->AddComponent<UISpriteCustomAnimation>();
    bare->frames = {"a"};
    // Frames are present here but there is no widget to show them on, so Play() must not leave the
    // component playing.
    bare->Play();
    EXPECT_FALSE(bare->isPlaying());
    UISpriteCustomAnimation* empty = MakeAnimation(true);
    // Emptied before the first step, so the animation starts up with nothing to show although
    // playOnAwake is set.
    empty->frames.clear();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(UiCustomWidgetTest, ScrollBoundsCoverExactlyTheRows) {
    struct Case {
        ui::ScrollMovement movement;
        int minIndex, maxIndex, itemSize;
        Vector2 pivot;
        float length;
        Vector3 position;
    };
    // In the first case the indexes -5 to 0 make six rows of 100 units, 600 in all. The pivot is
    // at the top edge, and the offset of 50 is half a row.
    const Case cases[] = {
        {ui::ScrollMovement::Vertical, -5, 0, 100, {0.5f, 1}, 600, {0, 50, 0}},
        {ui::ScrollMovement::Vertical, 0, 4, 100, {0.5f, 0}, 350, {0, 50, 0}},
        {ui::ScrollMovement::Vertical, 0, 0, 80, {0.5f, 1}, 80, {0, 40, 0}},
        {ui::ScrollMovement::Horizontal, 0, 6, 120, {0, 0.5f}, 660, {-60, 0, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* viewObj = world.CreateObject("View");
        auto* view = viewObj->AddComponent<ui::ScrollView>();
        view->SetMovement(c.movement);
        SceneObject* content = world.CreateObject("Content", &viewObj->transform());
        auto* list = content->AddComponent<ui::RecycledList>();
        list->SetMinIndex(c.minIndex);
        list->SetMaxIndex(c.maxIndex);
        list->SetItemSize(c.itemSize);
        // A child of the list's object, so the local position checked below is measured in the
        // list's own space. No widget is added, which leaves that to the component.
        SceneObject* boundsObj = world.CreateObject("Bounds", &content->transform());
        auto* bounds = boundsObj->AddComponent<game::UIScrollBounds>();
        bounds->wrapContent = list;
        bounds->scrollView = view;
        world.Step(1.0 / 60);
        auto* widget = boundsObj->GetComponent<ui::Widget>();
        ASSERT_NE(widget, nullptr) << "added when missing";
        // The length is taken along the scrolling direction; the size across it is not checked.
        const float length =
            c.movement == ui::ScrollMovement::Vertical ? widget->size().y : widget->size().x;
        EXPECT_EQ(length, c.length) << c.minIndex << ".." << c.maxIndex;
        EXPECT_EQ(widget->pivot(), c.pivot) << c.minIndex << ".." << c.maxIndex;
        EXPECT_EQ(boundsObj->transform().localPosition(), c.position)
            << c.minIndex << ".." << c.maxIndex;
        // Removes the view with the list and bounds below it, so the next case starts without
        // them.
        world.DestroyImmediate(viewObj);
    }
}

}  // namespace
