// The safe-area patch on anchored elements and the canvas scale switch on tall screens.

#include <vector>

#include "platform/ui/anchor.h"
#include "platform/ui_fixture.h"
#include "util/canvas_scale_setter.h"
#include "util/lumo_safe_area_patch.h"

namespace {

using namespace uitest;
using game::CanvasScaleSetter;
using game::LumoSafeAreaPatch;

class ScreenEdgeTest : public UiTest {
  protected:
    void TearDown() override {
        // The insets outlive the world, and the next test may count on having none.
        Screen::SetSafeArea(0, 0);
        UiTest::TearDown();
    }
    // An element anchored to the canvas at `side` with a canvas offset, patched when created.
    SceneObject* Patched(AnchorSide side, Vector2 offset) {
        SceneObject* o = world.CreateObject("pinned", &rootObject->transform());
        auto* a = o->AddComponent<Anchor>();
        a->side = side;
        a->offset = offset;
        // Added last, so the patch finds the anchor with its side and offset already set.
        o->AddComponent<LumoSafeAreaPatch>();
        return o;
    }
    // Canvas units from the centre, so the top and bottom edges lie at 640 and -640.
    Vector2 CanvasPos(SceneObject* o) { return CanvasTransform::Of(o->transform()).t; }
};

TEST_F(ScreenEdgeTest, TopAndBottomSidesMoveByTheirInsetOnceAndTheOthersStay) {
    // Two window pixels per canvas unit; a notch of 120 pixels, a home bar of 60.
    Screen::SetSize(1440, 2560);
    // The 1440-pixel window over a 720-unit canvas halves the insets to 60 and 30 units. Top then
    // sits at 640 - 60 + 20 = 600 and Bottom at -640 + 30 + 20 = -590.
    Screen::SetSafeArea(120, 60);
    struct Case {
        AnchorSide side;
        Vector2 at;  // canvas, offset (10, 20) included
    };
    const Case cases[] = {
        {AnchorSide::TopLeft, {-350, 640 - 60 + 20}},
        {AnchorSide::Top, {10, 640 - 60 + 20}},
        {AnchorSide::TopRight, {370, 640 - 60 + 20}},
        {AnchorSide::Left, {-350, 20}},
        {AnchorSide::Center, {10, 20}},
        {AnchorSide::Right, {370, 20}},
        {AnchorSide::BottomLeft, {-350, -640 + 30 + 20}},
        {AnchorSide::Bottom, {10, -640 + 30 + 20}},
        {AnchorSide::BottomRight, {370, -640 + 30 + 20}},
    };
    for (const Case& c : cases) {
        SceneObject* o = Patched(c.side, {10, 20});
        Frame();
        // The second frame would reveal a shift applied again: Top would drop from 600 to 540.
        Frame();
        EXPECT_EQ(CanvasPos(o), c.at) << static_cast<int>(c.side);
        world.DestroyImmediate(o);
    }
}

// Covers two ways to do nothing: an anchored element with zero insets, and a patch with no anchor
// to adjust, whose hand-set position must stay.
TEST_F(ScreenEdgeTest, WithoutInsetsOrAnAnchorNothingMoves) {
    Screen::SetSize(1440, 2560);
    SceneObject* top = Patched(AnchorSide::Top, {0, 0});
    SceneObject* bare = world.CreateObject("bare", &rootObject->transform());
    bare->transform().SetLocalPosition({5, 6, 0});
    bare->AddComponent<LumoSafeAreaPatch>();
    Frame();
    EXPECT_EQ(CanvasPos(top), Vector2(0, 640));
    EXPECT_EQ(bare->transform().localPosition(), Vector3(5, 6, 0));
}

TEST_F(ScreenEdgeTest, OnlyScreensTallerThanOneToOnePointEightSixFollowTheWidth) {
    struct Case {
        int w, h;
        bool followsWidth;
    };
    const Case cases[] = {
        {1080, 1920, false},  // 1.78
        {500, 930, false},    // exactly 1.86 (a float ratio would read just above it)
        {500, 931, true},    {1080, 2340, true},   // 2.17
        {1125, 2436, true},  {1920, 1080, false},  // landscape
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        SceneObject* o = world.CreateObject("canvas");
        auto* r = o->AddComponent<UiRoot>();
        // Starts on height, so a 0 afterwards can only come from the setter.
        r->SetMatchWidthOrHeight(1);
        o->AddComponent<CanvasScaleSetter>();
        Frame();
        EXPECT_EQ(r->matchWidthOrHeight(), c.followsWidth ? 0 : 1) << c.w << "x" << c.h;
        // The scale follows the chosen side: 500x931 gives 500 / 720 = 0.694, and one pixel less
        // in height gives 930 / 1280 = 0.727.
        EXPECT_FLOAT_EQ(r->pixelScale(), c.followsWidth ? c.w / 720.0f : c.h / 1280.0f)
            << c.w << "x" << c.h;
        world.DestroyImmediate(o);
    }
}

}  // namespace
