// Scroll views and their recycled rows: which row numbers the rows show as the view moves.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// A 400 × 300 vertical view at the canvas centre; five 100-unit rows for `count` entries.
class UiListTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* v = world.CreateObject("scroll", &rootObject->transform());
        view = v->AddComponent<ScrollView>();
        view->SetClipping(true, {400, 300});
        SceneObject* c = world.CreateObject("content", &v->transform());
        list = c->AddComponent<RecycledList>();
        list->SetItemSize(100);
        for (int i = 0; i < 5; ++i) {
            auto* w = Add<SpriteWidget>("row" + std::to_string(i), {0, 0}, {400, 100}, c);
            w->sceneObject().AddComponent<Button>()->AddOnClick(
                [this, i] { clicked.push_back(i); });
        }
        list->onInitializeItem = [this](SceneObject& row, int wrapIndex, int realIndex) {
            shown[row.name()] = realIndex;
            ++inits;
            const auto rows = list->rows();
            EXPECT_EQ(rows[static_cast<size_t>(wrapIndex)], &row);
        };
    }
    void Fill(int count) {
        list->SetMinIndex(-(count - 1));
        list->SetMaxIndex(0);
        list->SortBasedOnScrollMovement();
        view->ResetPosition();
        Frame();
    }
    std::set<int> Shown() const {
        std::set<int> s;
        for (const auto& [name, index] : shown) s.insert(index);
        return s;
    }
    float ContentY() const { return list->transform().localPosition().y; }

    ScrollView* view = nullptr;
    RecycledList* list = nullptr;
    std::map<std::string, int> shown;
    std::vector<int> clicked;
    int inits = 0;
};

TEST_F(UiListTest, RowsRunDownFromZeroAndFollowTheScroll) {
    Fill(20);
    EXPECT_EQ(Shown(), (std::set<int>{0, -1, -2, -3, -4}));
    EXPECT_FLOAT_EQ(ContentY(), 100);  // row 0's top at the view's top
    EXPECT_EQ(list->RealIndexOf(*world.Find("row0")), 0);

    // Scroll 2.5 rows down: the two rows that left the top come in below.
    list->transform().SetLocalPosition({0, 350, 0});
    Frame();
    EXPECT_EQ(Shown(), (std::set<int>{-1, -2, -3, -4, -5}));
    list->transform().SetLocalPosition({0, 600, 0});  // the view's centre on row -6
    Frame();
    EXPECT_EQ(Shown(), (std::set<int>{-4, -5, -6, -7, -8}));

    // To the end: the last rows, never beyond the lowest row number.
    view->SetDragAmount(0, 1);
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 1800);
    EXPECT_EQ(Shown(), (std::set<int>{-15, -16, -17, -18, -19}));

    // And back to the start in one jump.
    view->ResetPosition();
    Frame();
    EXPECT_EQ(Shown(), (std::set<int>{0, -1, -2, -3, -4}));
}

TEST_F(UiListTest, TheViewStaysWithinTheRowRange) {
    Fill(20);
    list->transform().SetLocalPosition({0, -500, 0});  // far above the start
    view->RestrictWithinBounds();
    EXPECT_FLOAT_EQ(ContentY(), 100);
    list->transform().SetLocalPosition({0, 5000, 0});
    view->RestrictWithinBounds();
    EXPECT_FLOAT_EQ(ContentY(), 1800);

    // Fewer rows than the view holds: it sits at the start.
    Fill(2);
    view->SetDragAmount(0, 1);
    EXPECT_FLOAT_EQ(ContentY(), 100);
    // An empty range (lowest above highest) shows row 0's slot and moves no row.
    list->SetMinIndex(1);
    list->SetMaxIndex(0);
    list->SortBasedOnScrollMovement();
    view->ResetPosition();
    list->transform().SetLocalPosition({0, 900, 0});
    inits = 0;
    Frame();
    EXPECT_EQ(inits, 0);
}

TEST_F(UiListTest, DraggingScrollsAndItsReleaseIsNoClick) {
    Fill(20);
    // A plain tap on the middle row clicks it.
    TapCanvas({0, 0});
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    // Press on the same row, drag up by 120 units over three frames, release.
    const Vector2 start = ToWindow({0, 0});
    Input::AddPress(start);
    Input::SetPointer(start, true);
    Frame();
    EXPECT_TRUE(view->isDragging());
    for (float y : {40.0f, 80.0f, 120.0f}) {
        Input::SetPointer(ToWindow({0, y}), true);
        Frame();
    }
    EXPECT_FLOAT_EQ(ContentY(), 220);
    Input::SetPointer(ToWindow({0, 120}), false);
    Input::AddTap(ToWindow({0, 120}));
    Frame();
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // 1.2 rows down: row 0 is out of sight but not yet half the rows' span away.
    EXPECT_EQ(Shown(), (std::set<int>{0, -1, -2, -3, -4}));

    // Dragging past the start stops at it.
    Input::AddPress(start);
    Input::SetPointer(start, true);
    Frame();
    Input::SetPointer(ToWindow({0, -400}), true);
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 100);
    Input::SetPointer(ToWindow({0, -400}), false);
    Frame();
}

TEST_F(UiListTest, RowsOutsideTheViewTakeNoTaps) {
    Fill(20);
    // Row -2 sits at canvas y -100; the row below it (-3, at -200) is clipped away.
    TapCanvas({0, -100});
    TapCanvas({0, -200});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(shown["row" + std::to_string(clicked[0])], -2);
}

TEST_F(UiListTest, PressesAndTheWheelReachTheViewFromWhatLiesBehindOrAboveIt) {
    // A popup-like frame behind the view takes taps (it swallows them); the view draws above it
    // and is a little wider than its rows.
    auto* frame = Add<Widget>("frame", {0, 0}, {600, 600});
    frame->SetAcceptsTaps(true);
    frame->sceneObject().AddComponent<Panel>();
    view->SetDepth(1);
    view->SetClipping(true, {440, 300});
    Fill(20);
    const float start = ContentY();
    struct Case {
        const char* what;
        Vector2 at;
        float moves;  // content units per unit of pointer travel
    };
    const Case cases[] = {
        {"a row (a button)", {0, -100}, 1},
        {"the frame inside the view's clip", {215, 0}, 1},
        {"the frame outside the view's clip", {250, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->ResetPosition();
        const Vector2 from = ToWindow(c.at);
        Input::AddPress(from);
        Input::SetPointer(from, true);
        Frame();
        Input::SetPointer(ToWindow(c.at + Vector2{0, 60}), true);
        Frame();
        Input::SetPointer(ToWindow(c.at + Vector2{0, 60}), false);
        Frame();
        EXPECT_FLOAT_EQ(ContentY() - start, 60 * c.moves);
        view->ResetPosition();
        Input::SetPointer(from, false);
        Input::AddWheel(-1);
        Frame();
        EXPECT_FLOAT_EQ(ContentY() - start, 100 * c.moves) << "a row per notch";
    }

    // A panel above the view that takes the press keeps the view still (a popup over the list).
    auto* cover = Add<Widget>("cover", {0, 0}, {720, 1280});
    cover->SetAcceptsTaps(true);
    cover->sceneObject().AddComponent<Panel>()->SetDepth(5);
    view->ResetPosition();
    Input::AddPress(ToWindow({0, 0}));
    Input::SetPointer(ToWindow({0, 0}), true);
    Frame();
    Input::SetPointer(ToWindow({0, 60}), false);
    Input::AddWheel(-1);
    Input::AddKeyDown(Key::PageDown);
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), start);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(UiListTest, AHorizontalViewTakesTheWheelAndKeysAlongItsAxis) {
    view->SetMovement(ScrollMovement::Horizontal);
    list->SetMinIndex(0);
    list->SetMaxIndex(19);
    list->SortBasedOnScrollMovement();
    view->ResetPosition();
    Frame();
    const float start = list->transform().localPosition().x;
    Input::SetPointer(ToWindow({0, 0}), false);
    Input::AddWheel(-2);  // towards the player: on towards the end, to the right
    Frame();
    EXPECT_FLOAT_EQ(list->transform().localPosition().x - start, -200);
    Input::AddKeyDown(Key::Up);  // back towards the start
    Frame();
    EXPECT_FLOAT_EQ(list->transform().localPosition().x - start, -100);
    // With the pointer beside it, the keys still find the one list on screen.
    Input::SetPointer(ToWindow({0, 600}), false);
    Input::AddKeyDown(Key::PageDown);  // a view less a row: 400 - 100
    Frame();
    EXPECT_FLOAT_EQ(list->transform().localPosition().x - start, -400);
}

}  // namespace
