// Sliders, toggles, grids and the sprite atlas.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/anchor.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_drop_item.h"
#include "platform/ui/grid.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// Works the controls as a player would and reads the outcome from their values, rectangles and
// callbacks. Positions are in canvas units with the origin in the middle and y pointing up;
// ToWindow turns them into the window coordinates that Input takes, and a Frame then lets the
// widgets act on them. Callbacks record into locals of the test, so a check can tell how often and
// in what order they ran. The sprite atlas and the debug sink are reached through static calls, so
// the test that uses them clears both at its end.
TEST_F(UiTest, SliderClampsNotifiesOnChangeAndDrivesItsForeground) {
    auto* s = Add<Slider>("slider", {0, 0}, {400, 40});
    std::vector<float> seen;
    s->AddOnChange([&](float v) { seen.push_back(v); });
    s->SetValue(1.5f);  // clamped to 1, which it already was
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValue(-1);
    // Of four calls two notify: 1.5 clamps to the starting 1, the second 0.5 changes nothing, and
    // -1 arrives as 0.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0}));

    auto* filled = Add<SpriteWidget>("fill", {0, 0}, {400, 40}, &s->sceneObject());
    filled->SetType(SpriteType::Filled);
    s->SetForeground(filled);
    s->SetValue(0.3f);
    EXPECT_FLOAT_EQ(filled->fillAmount(), 0.3f);

    // A stretched foreground changes width and keeps its left edge.
    auto* bar = Add<SpriteWidget>("bar", {0, 0}, {400, 40}, &s->sceneObject());
    // Setting the foreground applies the current value at once: 0.3 of 400 is 120.
    s->SetForeground(bar);
    EXPECT_FLOAT_EQ(bar->size().x, 120);
    EXPECT_FLOAT_EQ(bar->CanvasRect().xMin(), -200);
    s->SetValue(0.75f);
    // 0.75 of the original 400, not of the 120 it had shrunk to, so the slider has to keep the
    // full width.
    EXPECT_FLOAT_EQ(bar->size().x, 300);
    EXPECT_FLOAT_EQ(bar->CanvasRect().xMin(), -200);
}

TEST_F(UiTest, SliderFollowsTapsAndDragsUnlessItOnlyShowsAValue) {
    int below = 0;
    // A tap area over the whole canvas, added before the slider, counts the taps the slider lets
    // through.
    Add<TapArea>("dash", {0, 0}, {720, 1280})->AddOnClick([&] { ++below; });
    auto* s = Add<Slider>("slider", {0, 0}, {400, 40});
    // The slider spans -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75.
    TapCanvas({100, 0});  // three quarters along
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    EXPECT_EQ(below, 0);

    // Press at the left end, drag to the right end with the pointer held.
    Input::AddPress(ToWindow({-200, 0}));
    Input::SetPointer(ToWindow({-200, 0}), true);
    Frame();
    EXPECT_NEAR(s->value(), 0, 1e-4);
    Input::SetPointer(ToWindow({0, 0}), true);
    Frame();
    EXPECT_NEAR(s->value(), 0.5f, 1e-4);
    // The release arrives with a tap at the same spot. The slider must take both the last position
    // and the tap, or the area below would count a click.
    Input::SetPointer(ToWindow({200, 0}), false);
    Input::AddTap(ToWindow({200, 0}));
    Frame();
    EXPECT_NEAR(s->value(), 1, 1e-4);
    EXPECT_EQ(below, 0);

    s->SetInteractive(false);
    // This point would mean 0.25 on an interactive slider; here the value stays and the tap goes
    // to the area below.
    TapCanvas({-100, 0});
    EXPECT_NEAR(s->value(), 1, 1e-4);
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, TogglesFlipOnTapAndGroupsKeepOneOn) {
    auto* w = Add<Widget>("toggle", {0, 0}, {100, 100});
    auto* t = w->sceneObject().AddComponent<Toggle>();
    auto* mark = Add<SpriteWidget>("mark", {0, 0}, {50, 50}, &w->sceneObject());
    // Attaching the mark brings it in line with the toggle's present value, off, without waiting
    // for a change.
    t->SetCheckmark(mark);
    EXPECT_FALSE(mark->enabled());
    std::vector<bool> seen;
    t->AddOnChange([&](bool v) { seen.push_back(v); });
    TapCanvas({0, 0});
    EXPECT_TRUE(t->value());
    EXPECT_TRUE(mark->enabled());
    TapCanvas({0, 0});
    EXPECT_FALSE(t->value());
    // The second argument turns the notification off: the mark still follows, but the recorded
    // list stays at two entries.
    t->SetValue(true, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark->enabled());

    // A radio set of three tabs.
    std::vector<Toggle*> tabs;
    // The tabs stand at x = -200, 0 and 200 on y = 400, clear of the first toggle at the origin.
    // They share group 7, while that toggle keeps its default group.
    for (int i = 0; i < 3; ++i) {
        auto* tw = Add<Widget>("tab" + std::to_string(i), {-200.0f + i * 200, 400}, {100, 100});
        tabs.push_back(tw->sceneObject().AddComponent<Toggle>());
        tabs.back()->group = 7;
    }
    tabs[0]->SetValue(true);
    // Hits the third tab, which must switch the first one off.
    TapCanvas({200, 400});
    EXPECT_FALSE(tabs[0]->value());
    EXPECT_TRUE(tabs[2]->value());
    TapCanvas({200, 400});  // tapping the chosen tab keeps it on
    EXPECT_TRUE(tabs[2]->value());
    EXPECT_TRUE(t->value());  // other groups untouched
}

TEST_F(UiTest, GridLaysActiveChildrenInRowsOfItsColumns) {
    SceneObject* g = world.CreateObject("grid", &rootObject->transform());
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(world.CreateObject("c" + std::to_string(i), &g->transform()));
    // Switched off before Reposition, which is when the cells are handed out.
    cells[2]->SetActive(false);
    auto* grid = g->AddComponent<Grid>();
    grid->SetCellSize({100, 50});
    grid->SetColumns(2);
    grid->Reposition();
    auto at = [&](int i) {
        return Vector2(cells[static_cast<size_t>(i)]->transform().localPosition());
    };
    EXPECT_EQ(at(0), Vector2(0, 0));
    EXPECT_EQ(at(1), Vector2(100, 0));
    EXPECT_EQ(at(3), Vector2(0, -50));  // the inactive one takes no cell
    EXPECT_EQ(at(4), Vector2(100, -50));
    EXPECT_EQ(at(5), Vector2(0, -100));
    // Zero columns means no wrapping: the active children form a single row.
    grid->SetColumns(0);
    grid->SetCentred(true);
    grid->Reposition();
    // Five cells 100 apart span 400 between the first and last positions, so centring shifts them
    // by -200.
    EXPECT_EQ(at(0), Vector2(-200, 0));  // five in one row, centred
    EXPECT_EQ(at(5), Vector2(200, 0));
}

TEST_F(UiTest, AnchorsPinToTheCanvasOrTheWindowClearOfTheSafeArea) {
    Screen::SetSize(800, 1280);  // bars of 40 pixels left and right
    SceneObject* holder = world.CreateObject("holder", &rootObject->transform());
    // The parent is moved and doubled in size, so the anchor must undo both to land on a canvas
    // position.
    holder->transform().SetLocalPosition({100, 100, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    SceneObject* o = world.CreateObject("pinned", &holder->transform());
    auto* a = o->AddComponent<Anchor>();
    a->side = AnchorSide::TopLeft;
    a->offset = {10, -10};
    auto canvasPos = [&] { return CanvasTransform::Of(o->transform()).t; };
    Frame();
    // The canvas is 720 by 1280, so its top left is (-360, 640); the offset (10, -10) is added in
    // canvas units, not doubled by the parent.
    EXPECT_EQ(canvasPos(), Vector2(-350, 630));
    a->toWindow = true;
    a->side = AnchorSide::BottomRight;
    Frame();
    // The window reaches 40 further than the canvas on each side: 400 + 10 and -640 - 10.
    EXPECT_EQ(canvasPos(), Vector2(410, -650));
    Screen::SetSafeArea(100, 50);
    a->side = AnchorSide::Right;
    Frame();
    // Insets of 100 at the top and 50 at the bottom leave 540 down to -590. The middle is -25, and
    // the offset makes it -35.
    EXPECT_EQ(canvasPos(), Vector2(410, -10 + (540 - 590) * 0.5f));
    Screen::SetSafeArea(0, 0);
}

TEST_F(UiTest, DragDropItemsCarryTheirObjectToASurfaceAndGoBack) {
    auto* slot = Add<Widget>("slot", {200, 0}, {100, 100});
    slot->SetAcceptsTaps(true);
    auto* itemWidget = Add<Widget>("item", {-200, 0}, {80, 80});
    auto* item = itemWidget->sceneObject().AddComponent<DragDropItem>();
    item->pressAndHoldDelay = 0.1f;
    int starts = 0;
    std::vector<SceneObject*> drops;
    item->onDragStart.push_back([&] { ++starts; });
    item->onDragRelease.push_back([&](SceneObject* s) { drops.push_back(s); });
    // One frame with the pointer at a canvas point; letting go also adds a tap there.
    auto move = [&](Vector2 canvas, bool held) {
        Input::SetPointer(ToWindow(canvas), held);
        if (!held) Input::AddTap(ToWindow(canvas));
        Frame();
    };
    Input::AddPress(ToWindow({-200, 0}));
    move({-200, 0}, true);
    move({-150, 0}, true);  // moved before the hold time: not picked up yet
    EXPECT_EQ(starts, 0);
    // Six frames of 1/60 s, on top of the earlier ones, get past the 0.1 s hold. The pointer is
    // already outside the 80 wide item, which does not cancel the hold.
    for (int i = 0; i < 6; ++i) move({-150, 0}, true);
    move({0, 0}, true);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(item->isDragging());
    move({200, 10}, true);
    // Picked up at x = -150 and now at 200, the pointer has moved 350, so the item's centre is at
    // 150 and not under the pointer.
    EXPECT_NEAR(itemWidget->CanvasRect().center().x, -200 + 350,
                1e-3);  // follows from where it was picked up
    move({200, 10}, false);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], &slot->sceneObject());
    // The item goes back to its start even when a surface took it.
    EXPECT_EQ(itemWidget->CanvasRect().center(), Vector2(-200, 0));

    // Dropped on nothing.
    Input::AddPress(ToWindow({-200, 0}));
    move({-200, 0}, true);
    for (int i = 0; i < 8; ++i) move({-200, 100}, true);
    move({-200, 400}, true);
    move({-200, 400}, false);
    ASSERT_EQ(drops.size(), 2u);
    // The release callback still runs, with a null object to say nothing was hit.
    EXPECT_EQ(drops[1], nullptr);
}

TEST_F(UiTest, UnknownSpritesDrawNothingAndAreReportedOncePerName) {
    SpriteAtlas::Clear();
    std::vector<std::string> warnings;
    Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    auto* a = Add<SpriteWidget>("a", {0, 0}, {100, 100});
    a->SetSpriteName("nope");
    Add<SpriteWidget>("b", {0, 0}, {100, 100})->SetSpriteName("nope");
    Add<SpriteWidget>("c", {0, 0}, {100, 100})->SetSpriteName("other");
    render::Overlay overlay;
    root->Draw(overlay);
    // A second draw, so that a warning per draw would show up in the count.
    root->Draw(overlay);
    EXPECT_TRUE(overlay.empty());
    // Three widgets drawn twice share two unknown names, which gives two warnings.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("nope"), std::string::npos);

    // Registered later, it draws.
    render::Image img(4, 4);
    SpriteAtlas::Register("nope", std::make_shared<render::Texture>(std::move(img)));
    root->Draw(overlay);
    // Both widgets named "nope" draw without being given the name again, so it is looked up when
    // drawing; "other" is still unknown.
    EXPECT_EQ(overlay.commands().size(), 2u);
    // The sink writes to a local vector, so it has to go before the test returns.
    Debug::SetSink({});
    SpriteAtlas::Clear();
}

}  // namespace
