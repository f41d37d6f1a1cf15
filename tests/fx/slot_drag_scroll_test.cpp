// Slot drag items reporting to their popup, and the custom scroll view's reset.

#include <string>
#include <vector>

#include "fx/ui_scroll_view_custom.h"
#include "fx/ui_slot_drag_drop_item.h"
#include "platform/ui_fixture.h"
#include "ui/popup.h"

namespace {

using namespace uitest;
using game::UIScrollViewCustom;
using game::UISlotDragDropItem;

// Records the drag hooks as text: "start 3", "drop 7", "drop on <name>".
class RecordingPopup : public game::Popup {
  public:
    // One list for every hook, so a test checks their order and number as well as their arguments.
    std::vector<std::string> calls;
    void OnDragDropStart(int slot) override { calls.push_back("start " + std::to_string(slot)); }
    void OnDragDropRelease(int slot) override { calls.push_back("drop " + std::to_string(slot)); }
    void OnDragDropRelease(SceneObject* surface) override {
        calls.push_back("drop on " + surface->name());
    }
};

// Lays out a popup with a draggable item in slot 3 on the left, slot 7 on the right and a plain
// surface, the bin, below. The space above the middle stays empty for drops that hit nothing.
class SlotDragTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        popupObject = world.CreateObject("popup", &rootObject->transform());
        popup = popupObject->AddComponent<RecordingPopup>();
        itemWidget = Add<Widget>("item", {-200, 0}, {80, 80}, popupObject);
        item = itemWidget->sceneObject().AddComponent<UISlotDragDropItem>();
        item->slotIdx = 3;
        auto* other = Add<Widget>("slot7", {200, 0}, {80, 80}, popupObject);
        other->sceneObject().AddComponent<UISlotDragDropItem>()->slotIdx = 7;
        // The bin has no slot item, so a drop here must be reported by its object and not by a
        // slot number.
        Add<Widget>("bin", {0, -300}, {100, 100}, popupObject)->SetAcceptsTaps(true);
        // Records the toolkit's own release callback apart from the popup's hooks, since the two
        // differ when a drop lands on nothing.
        item->onDragRelease.push_back([this](SceneObject* s) { toolkitDrops.push_back(s); });
        Frame();  // starts: the hold delay is set then
    }
    // Sets the pointer for one frame. Letting go also needs a tap at the same place, and both must
    // be queued before the step that handles them.
    void Move(Vector2 canvas, bool held) {
        Input::SetPointer(ToWindow(canvas), held);
        if (!held) Input::AddTap(ToWindow(canvas));
        Frame();
    }
    // Presses the item, holds it for `holdFrames` frames, then drags it to `to` and lets go.
    void DragTo(Vector2 to, int holdFrames) {
        Input::AddPress(ToWindow({-200, 0}));
        Move({-200, 0}, true);
        // Only 20 units off the centre, still inside the 80 × 80 item. With the frame above, the
        // hold lasts holdFrames + 1 frames: 5 gives 0.1 s, short of the 0.12 s delay, and 9 gives
        // about 0.17 s, past it.
        for (int i = 0; i < holdFrames; ++i) Move({-200, 20}, true);
        Move(to, true);
        Move(to, false);
    }

    SceneObject* popupObject = nullptr;
    RecordingPopup* popup = nullptr;
    Widget* itemWidget = nullptr;
    UISlotDragDropItem* item = nullptr;
    std::vector<SceneObject*> toolkitDrops;
};

TEST_F(SlotDragTest, TheHoldDelayIsSetWhenTheItemStarts) {
    EXPECT_FLOAT_EQ(item->pressAndHoldDelay, 0.12f);
    // Six frames (0.1 s) of holding is not enough; moving then does not pick the item up.
    DragTo({200, 0}, 5);
    EXPECT_TRUE(popup->calls.empty());
    EXPECT_TRUE(toolkitDrops.empty());
}

// A drop on a slot reports its number, a drop on another surface reports the object, and a drop on
// nothing leaves just the start. The toolkit's callback runs once in each case, with null for
// nothing.
TEST_F(SlotDragTest, TheDropTellsThePopupWhichSlotOrSurfaceItLandedOn) {
    struct Case {
        Vector2 to;
        std::vector<std::string> calls;
        const char* surface;  // what the toolkit's own handlers saw; null for nothing
    };
    const Case cases[] = {
        {{200, 0}, {"start 3", "drop 7"}, "slot7"},
        {{0, -300}, {"start 3", "drop on bin"}, "bin"},
        {{0, 300}, {"start 3"}, nullptr},
    };
    // The cases share one item, and each drag presses at (-200, 0), so the item must have returned
    // there before the next case.
    for (const Case& c : cases) {
        popup->calls.clear();
        toolkitDrops.clear();
        DragTo(c.to, 9);
        EXPECT_EQ(popup->calls, c.calls) << c.to.x << "," << c.to.y;
        // Stops the test on a wrong count, because the next line reads the first entry.
        ASSERT_EQ(toolkitDrops.size(), 1u);
        EXPECT_EQ(toolkitDrops[0] ? toolkitDrops[0]->name() : std::string("none"),
                  c.surface ? c.surface : "none");
        EXPECT_EQ(itemWidget->CanvasRect().center(), Vector2(-200, 0)) << "back in its slot";
    }
}

TEST_F(SlotDragTest, WithoutAPopupAboveItStillDrags) {
    // Takes the fixture's item and slots away too, as they are children of the popup. The widgets
    // made below hang elsewhere, so the new item finds no popup above it.
    world.DestroyImmediate(popupObject);
    auto* w = Add<Widget>("loose", {-200, 0}, {80, 80});
    auto* loose = w->sceneObject().AddComponent<UISlotDragDropItem>();
    std::vector<SceneObject*> drops;
    loose->onDragRelease.push_back([&](SceneObject* s) { drops.push_back(s); });
    Add<Widget>("target", {200, 0}, {80, 80})->SetAcceptsTaps(true);
    // The item needs this frame to start, which sets its hold delay, before the drag begins.
    Frame();
    // Works for this item as well because it sits at (-200, 0), the point DragTo presses.
    DragTo({200, 0}, 9);
    ASSERT_EQ(drops.size(), 1u);
    ASSERT_NE(drops[0], nullptr);
    EXPECT_EQ(drops[0]->name(), "target");
}

// A view 300 high (or 400 wide) over five rows of 100.
class CustomScrollTest : public UiTest {
  protected:
    // Five cells of 100 make 500 of content. That overflows the view by 200 when vertical (300
    // high) and by 100 when horizontal (400 wide).
    UIScrollViewCustom* MakeView(ScrollMovement movement) {
        SceneObject* v = world.CreateObject("view", &rootObject->transform());
        auto* view = v->AddComponent<UIScrollViewCustom>();
        view->SetMovement(movement);
        view->SetClipping(true, {400, 300});
        content = world.CreateObject("content", &v->transform());
        for (int i = 0; i < 5; ++i) {
            const Vector2 at = movement == ScrollMovement::Vertical ? Vector2(0, -100.0f * i)
                                                                    : Vector2(100.0f * i, 0);
            Add<Widget>("row" + std::to_string(i), at, {100, 100}, content);
        }
        return view;
    }
    Rect ContentRect(UIScrollViewCustom& view) {
        Rect r;
        EXPECT_TRUE(view.ContentBounds(r));
        return r;
    }
    SceneObject* content = nullptr;
};

// The pivot's part along the movement picks the start: y 1 is the top and 0 the bottom, x 0 is the
// left and 1 the right. The other part has no effect on the edge checked.
TEST_F(CustomScrollTest, ResetPositionNewGoesBackToTheContentPivotsStart) {
    struct Case {
        ScrollMovement movement;
        Vector2 pivot;
        float scrolledTo;  // drag amount before the reset
        // The content edge that meets the view's: top, bottom, left or right.
        char edge;
    };
    const Case cases[] = {
        {ScrollMovement::Vertical, {0, 1}, 0.7f, 't'},
        {ScrollMovement::Vertical, {0.5f, 0.5f}, 1.0f, 'm'},
        {ScrollMovement::Vertical, {0.5f, 0}, 0.2f, 'b'},
        {ScrollMovement::Horizontal, {0, 1}, 0.6f, 'l'},
        {ScrollMovement::Horizontal, {1, 0.5f}, 0.0f, 'r'},
    };
    for (const Case& c : cases) {
        UIScrollViewCustom* view = MakeView(c.movement);
        view->contentPivot = c.pivot;
        // Scrolls away from where the case should end up, so a reset that did nothing would fail.
        view->SetDragAmount(c.scrolledTo, c.scrolledTo);
        view->ResetPositionNew();
        const Rect r = ContentRect(*view);
        const Rect v = view->ViewRect();
        switch (c.edge) {
            case 't':
                EXPECT_NEAR(r.yMax(), v.yMax(), 1e-3) << c.pivot.y;
                break;
            case 'b':
                EXPECT_NEAR(r.yMin(), v.yMin(), 1e-3) << c.pivot.y;
                break;
            case 'm':
                // A pivot of 0.5 leaves half of the 200 overflow above the view, so the content's
                // top is 100 higher than the view's.
                EXPECT_NEAR(r.yMax(), v.yMax() + 100, 1e-3) << "halfway along 200 of overflow";
                break;
            case 'l':
                EXPECT_NEAR(r.xMin(), v.xMin(), 1e-3) << c.pivot.x;
                break;
            case 'r':
                EXPECT_NEAR(r.xMax(), v.xMax(), 1e-3) << c.pivot.x;
                break;
        }
        world.DestroyImmediate(&view->sceneObject());
    }
}

// Tries both ways of being inactive, a disabled component and an inactive object. The last reset,
// with both active again, must move the content, which shows the earlier calls were skipped and
// not merely without effect.
TEST_F(CustomScrollTest, AnInactiveViewKeepsItsContentWhereItIs) {
    UIScrollViewCustom* view = MakeView(ScrollMovement::Vertical);
    view->SetDragAmount(0, 1);
    const Vector3 scrolled = content->transform().localPosition();
    view->SetEnabled(false);
    view->ResetPositionNew();
    EXPECT_EQ(content->transform().localPosition(), scrolled);
    view->SetEnabled(true);
    view->sceneObject().SetActive(false);
    view->ResetPositionNew();
    EXPECT_EQ(content->transform().localPosition(), scrolled);
    view->sceneObject().SetActive(true);
    view->ResetPositionNew();
    EXPECT_NE(content->transform().localPosition(), scrolled);
}

}  // namespace
