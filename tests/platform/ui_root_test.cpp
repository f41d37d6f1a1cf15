// The canvas's fit into windows of any shape, and where a tap goes.

#include <string>
#include <vector>

#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// Checks the geometry that places the 720 × 1280 canvas in a window, and then the routing that
// uses it to hand a tap to one widget. The mapping tests set a window size and compare scale,
// rectangle and both conversions with worked values. The routing tests stack buttons on the same
// spot, tap through window pixels and read which handlers ran from a shared list of names. Each
// tap made with TapCanvas takes effect in the world step that follows it, and the root then tells
// through tapConsumed whether a widget took it.
struct MappingCase {
    int w, h;
    float scale;
    SDL_FRect canvas;  // where the canvas lands in the window
};

TEST_F(UiTest, CanvasFitsWindowsOfEveryShapeWithBars) {
    const MappingCase cases[] = {
        {720, 1280, 1.0f, {0, 0, 720, 1280}},
        {360, 640, 0.5f, {0, 0, 360, 640}},
        {1080, 1920, 1.5f, {0, 0, 1080, 1920}},
        {800, 1280, 1.0f, {40, 0, 720, 1280}},        // wider: bars left and right
        {720, 1400, 1.0f, {0, 60, 720, 1280}},        // taller: bars top and bottom
        {1280, 720, 0.5625f, {437.5f, 0, 405, 720}},  // landscape
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(root->pixelScale(), c.scale);
        const SDL_FRect r = root->canvasOnScreen();
        EXPECT_FLOAT_EQ(r.x, c.canvas.x);
        EXPECT_FLOAT_EQ(r.y, c.canvas.y);
        EXPECT_FLOAT_EQ(r.w, c.canvas.w);
        EXPECT_FLOAT_EQ(r.h, c.canvas.h);
        // Canvas corners (y up) land on the corners of that rectangle (y down).
        const Vector2 topLeft = root->CanvasToScreen({-360, 640});
        const Vector2 bottomRight = root->CanvasToScreen({360, -640});
        EXPECT_NEAR(topLeft.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(topLeft.y, c.canvas.y, 1e-3);
        EXPECT_NEAR(bottomRight.x, c.canvas.x + c.canvas.w, 1e-3);
        EXPECT_NEAR(bottomRight.y, c.canvas.y + c.canvas.h, 1e-3);
        const Vector2 centre = root->CanvasToScreen({0, 0});
        EXPECT_FLOAT_EQ(centre.x, c.w * 0.5f);
        EXPECT_FLOAT_EQ(centre.y, c.h * 0.5f);
        // And back.
        const Vector2 back = root->ScreenToCanvas(root->CanvasToScreen({123, -456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, -456, 1e-3);
    }
    Screen::SetSize(0, 0);
    EXPECT_EQ(root->pixelScale(), 0);
    EXPECT_EQ(root->ScreenToCanvas({10, 10}), Vector2(0, 0));
}

TEST_F(UiTest, ACoveredStripAtTheBottomIsLeftOutOfTheLayout) {
    struct Case {
        int w, h, reserved;
        float scale;
        SDL_FRect canvas;
    };
    const Case cases[] = {
        {540,
         960,
         75,
         0.69140625f,
         {21.09375f, 0, 497.8125f, 885}},                           // a banner under a 9:16 window
        {720, 1400, 120, 1.0f, {0, 0, 720, 1280}},                  // taller: the bar goes
        {720, 1400, 2000, 0.546875f, {163.125f, 0, 393.75f, 700}},  // never more than half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " less " +
                     std::to_string(c.reserved));
        Screen::SetSize(c.w, c.h);
        Screen::SetReservedBottom(c.reserved);
        EXPECT_FLOAT_EQ(root->pixelScale(), c.scale);
        const SDL_FRect r = root->canvasOnScreen();
        EXPECT_FLOAT_EQ(r.x, c.canvas.x);
        EXPECT_FLOAT_EQ(r.y, c.canvas.y);
        EXPECT_FLOAT_EQ(r.w, c.canvas.w);
        EXPECT_FLOAT_EQ(r.h, c.canvas.h);
        const Vector2 bottom = root->CanvasToScreen({0, -640});
        EXPECT_NEAR(bottom.y, r.y + r.h, 1e-3) << "the canvas ends above the strip";
        const Vector2 back = root->ScreenToCanvas(root->CanvasToScreen({123, -456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, -456, 1e-3);
    }
    Screen::SetReservedBottom(0);
}

TEST_F(UiTest, CanvasRectFollowsPivotParentsAndScale) {
    SceneObject* group = world.CreateObject("group", &rootObject->transform());
    group->transform().SetLocalPosition({100, 50, 0});
    group->transform().SetLocalScale({2, 2, 1});
    auto* w = Add<Widget>("w", {10, 0}, {40, 20}, group);
    // With the default centred pivot the rectangle would start at {80, 40} instead of {120, 50}.
    w->SetPivot({0, 0});
    // Position (100 + 2*10, 50), size doubled, growing right and up from the pivot.
    EXPECT_EQ(w->CanvasRect(), (Rect{120, 50, 80, 40}));
    // The root's own placement does not move its canvas.
    rootObject->transform().SetLocalPosition({1000, 1000, 0});
    EXPECT_EQ(w->CanvasRect(), (Rect{120, 50, 80, 40}));
    EXPECT_EQ(UiRoot::Of(w->sceneObject()), root);
}

// Each entry: a tappable widget and where it sits in the order of things.
struct Tappable {
    std::string name;
    int panelDepth;  // < 0: no panel of its own
    int depth;
};

class TapRoutingTest : public UiTest {
  protected:
    std::vector<std::string> hits;
    SceneObject* lastTop = nullptr;  // the panel object, or the button's own

    // Creates a button under the root, or under a panel of its own when panelDepth is 0 or more.
    // lastTop is left at the outermost object made for it, so destroying lastTop removes the panel
    // and the button together.
    Button* MakeButton(const Tappable& t) {
        SceneObject* parent = rootObject;
        if (t.panelDepth >= 0) {
            parent = world.CreateObject(t.name + "Panel", &rootObject->transform());
            parent->AddComponent<Panel>()->SetDepth(t.panelDepth);
        }
        lastTop = parent;
        auto* w = Add<SpriteWidget>(t.name, {0, 0}, {200, 200}, parent);
        w->SetDepth(t.depth);
        if (lastTop == rootObject) lastTop = &w->sceneObject();
        auto* b = w->sceneObject().AddComponent<Button>();
        b->AddOnClick([this, name = t.name] { hits.push_back(name); });
        return b;
    }
    // Returns the name only when exactly one handler recorded itself. "hits:0" therefore covers
    // both a tap that met nothing and one that a widget swallowed; tapConsumed tells the two
    // apart.
    std::string TapCentre() {
        hits.clear();
        TapCanvas({0, 0});
        return hits.size() == 1 ? hits[0] : "hits:" + std::to_string(hits.size());
    }
};

TEST_F(TapRoutingTest, TopMostByPanelDepthThenWidgetDepthThenTreeOrder) {
    struct Case {
        const char* what;
        std::vector<Tappable> widgets;
        std::string expected;
    };
    const Case cases[] = {
        {"equal depths: the later in the tree", {{"a", -1, 0}, {"b", -1, 0}}, "b"},
        {"higher widget depth beats tree order", {{"a", -1, 5}, {"b", -1, 0}}, "a"},
        {"panel depth beats widget depth", {{"a", 2, 0}, {"b", 1, 100}}, "a"},
        {"no panel is depth 0", {{"a", -1, 50}, {"b", 1, 0}}, "b"},
        {"equal panel depths: widget depth decides", {{"a", 1, 3}, {"b", 1, 2}}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> made;
        for (const Tappable& t : c.widgets) {
            MakeButton(t);
            made.push_back(lastTop);
        }
        EXPECT_EQ(TapCentre(), c.expected);
        EXPECT_TRUE(root->tapConsumed());
        // Clears the case's widgets away, since they would still lie at the centre and compete for
        // the next case's tap.
        for (SceneObject* o : made) world.DestroyImmediate(o);
    }
}

TEST_F(TapRoutingTest, ADisabledButtonStopsTheTapInactiveAndOffWidgetsLetItThrough) {
    MakeButton({"below", -1, 0});
    Button* top = MakeButton({"top", -1, 10});
    EXPECT_EQ(TapCentre(), "top");

    // Greyed out (an upgrade the wallet cannot pay): nothing runs, and nothing below sees it.
    top->SetEnabled(false);
    EXPECT_EQ(TapCentre(), "hits:0");
    EXPECT_TRUE(root->tapConsumed());
    top->SetEnabled(true);

    top->sceneObject().SetActive(false);
    EXPECT_EQ(TapCentre(), "below");
    top->sceneObject().SetActive(true);

    top->GetComponent<SpriteWidget>()->Component::SetEnabled(false);
    EXPECT_EQ(TapCentre(), "below");
    top->GetComponent<SpriteWidget>()->Component::SetEnabled(true);

    top->Component::SetEnabled(false);  // the button component itself off: a picture, not a button
    top->GetComponent<SpriteWidget>()->SetSpriteName("");
    EXPECT_EQ(TapCentre(), "below");
    top->Component::SetEnabled(true);

    // An inactive parent hides the whole subtree.
    SceneObject* holder = world.CreateObject("holder", &rootObject->transform());
    Button* nested = MakeButton({"nested", -1, 20});
    nested->transform().SetParent(&holder->transform(), false);
    EXPECT_EQ(TapCentre(), "nested");
    holder->SetActive(false);
    EXPECT_EQ(TapCentre(), "top");
}

TEST_F(TapRoutingTest, ADrawnSpriteStopsTheTapAndPassesItToTheButtonItBelongsTo) {
    int dashes = 0;
    auto* area = Add<TapArea>("dash", {0, 0}, {720, 1280});
    area->SetDepth(-100);
    area->AddOnClick([&] { ++dashes; });
    Button* buy = MakeButton({"buy", -1, 3});
    buy->GetComponent<SpriteWidget>()->SetSpriteName("white");
    // An icon on the button, drawn above it and wider than it: a tap on its edge is the button's.
    auto* icon = Add<SpriteWidget>("icon", {0, 0}, {260, 60}, &buy->sceneObject());
    icon->SetSpriteName("white");
    icon->SetDepth(4);
    // A panel's background beside it, with nothing to press.
    auto* back = Add<SpriteWidget>("back", {0, -300}, {700, 200});
    back->SetSpriteName("white");
    back->SetDepth(1);

    struct Case {
        const char* what;
        Vector2 at;
        std::string hit;
        int dashes;
    };
    const Case cases[] = {
        {"the button", {0, 80}, "buy", 0},
        {"its icon past the button's edge", {120, 0}, "buy", 0},
        {"the panel's background", {0, -300}, "hits:0", 0},
        {"the open track", {0, 400}, "hits:0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dashes = 0;
        hits.clear();
        TapCanvas(c.at);
        EXPECT_EQ(hits.size() == 1 ? hits[0] : "hits:" + std::to_string(hits.size()), c.hit);
        EXPECT_EQ(dashes, c.dashes);
        EXPECT_TRUE(root->tapConsumed());
    }
    // Faded out, or marked as decoration, a sprite lets the tap through.
    back->SetAlpha(0.01f);
    dashes = 0;
    TapCanvas({0, -300});
    EXPECT_EQ(dashes, 1);
    back->SetAlpha(1);
    back->SetBlocksTaps(false);
    TapCanvas({0, -300});
    EXPECT_EQ(dashes, 2);
    // Text never stops a tap on its own.
    auto* text = Add<Label>("text", {0, 400}, {300, 60});
    text->SetText("+15");
    TapCanvas({0, 400});
    EXPECT_EQ(dashes, 3);
}

TEST_F(TapRoutingTest, ABlockerSwallowsTapsAndMissesReachNothing) {
    MakeButton({"below", -1, 0});
    auto* blocker = Add<SpriteWidget>("blocker", {0, 0}, {720, 1280});
    blocker->SetDepth(5);
    EXPECT_FALSE(blocker->acceptsTaps());
    EXPECT_EQ(TapCentre(), "below");  // a plain sprite does not take taps
    blocker->SetAcceptsTaps(true);
    // No handler ran, yet the tap counts as consumed: a widget that accepts taps stops them even
    // with nothing to call.
    EXPECT_EQ(TapCentre(), "hits:0");
    EXPECT_TRUE(root->tapConsumed());

    blocker->SetAcceptsTaps(false);
    hits.clear();
    TapCanvas({300, 600});  // outside the 200 × 200 button
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(root->tapConsumed());
}

TEST_F(TapRoutingTest, ClippedOutPartsTakeNoTaps) {
    SceneObject* view = world.CreateObject("view", &rootObject->transform());
    // The clip reaches 50 units from the centre and the area 200, so the tap at x 150 is on the
    // area but clipped. The tap at the centre first proves that the area works at all.
    view->AddComponent<Panel>()->SetClipping(true, {100, 100});
    int clicks = 0;
    auto* area = Add<TapArea>("row", {0, 0}, {400, 400}, view);
    area->AddOnClick([&] { ++clicks; });
    TapCanvas({0, 0});
    EXPECT_EQ(clicks, 1);
    TapCanvas({150, 0});  // on the row, outside the clip
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapRoutingTest, TheRootDrawnOnTopGetsTheTapFirst) {
    MakeButton({"game", -1, 0});
    SceneObject* popupObject = world.CreateObject("PopupRoot");
    auto* popupRoot = popupObject->AddComponent<UiRoot>();
    // The first root keeps its default order, which lies between the 200 set here and the 50 set
    // below, so the two values put the popup in front of it and then behind it.
    popupRoot->SetOverlayOrder(200);
    auto* w = Add<SpriteWidget>("popupButton", {0, 0}, {100, 100}, popupObject);
    w->sceneObject().AddComponent<Button>()->AddOnClick([this] { hits.push_back("popup"); });
    EXPECT_EQ(TapCentre(), "popup");
    EXPECT_TRUE(popupRoot->tapConsumed());
    // The flag is kept per root: the one behind did not take this tap.
    EXPECT_FALSE(root->tapConsumed());
    popupRoot->SetOverlayOrder(50);
    EXPECT_EQ(TapCentre(), "game");
}

TEST_F(TapRoutingTest, AClickMayDestroyItsOwnButton) {
    Button* b = MakeButton({"self", -1, 0});
    int second = 0;
    // Runs between two other handlers and destroys the button in the middle of its own click. The
    // handler after it must still run, so a click cannot depend on the button or its handler list
    // once a handler has been called.
    b->AddOnClick([this, b] { world.DestroyImmediate(&b->sceneObject()); });
    b->AddOnClick([&] { ++second; });
    EXPECT_EQ(TapCentre(), "self");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(world.Find("self"), nullptr);
    EXPECT_EQ(TapCentre(), "hits:0");
}

// The handlers present at a click all run, whatever they do to the list; their edits count from
// the next click on.
TEST_F(TapRoutingTest, HandlersThatAddOrClearHandlersChangeTheNextClickOnly) {
    Button* b = MakeButton({"edit", -1, 0});  // its first handler records "edit"
    int added = 0, afterClear = 0, last = 0;
    bool cleared = false;
    // Adds one handler, then clears the list and adds another. The first addition goes with the
    // clear and never runs, which leaves the afterClear handler as the only one. The clear also
    // drops this very handler while it is running, and it goes on using its captures afterwards.
    b->AddOnClick([&] {
        b->AddOnClick([&] { ++added; });
        if (!cleared) {
            cleared = true;
            b->ClearOnClick();
            b->AddOnClick([&] { ++afterClear; });
        }
    });
    b->AddOnClick([&] { ++last; });
    EXPECT_EQ(TapCentre(), "edit");  // first click: the three present ran, none added meanwhile
    EXPECT_EQ(last, 1);
    EXPECT_EQ(added + afterClear, 0);
    // The clear emptied the list; what was added after it is the list now.
    EXPECT_EQ(TapCentre(), "hits:0");
    EXPECT_EQ(afterClear, 1);
    EXPECT_EQ(last, 1);
    // The recorder that wrote "edit" was cleared too, so clicks now leave hits empty; only
    // afterClear shows that they arrived.
    EXPECT_EQ(TapCentre(), "hits:0");
    EXPECT_EQ(afterClear, 2);
}

TEST_F(TapRoutingTest, AHeldButtonDrawsSmaller) {
    // The pixels are never looked at; the sprite only has to exist under a name so that the
    // button's widget has something to draw.
    render::Image img(4, 4);
    SpriteAtlas::Register("px", std::make_shared<render::Texture>(std::move(img)));
    Button* b = MakeButton({"b", -1, 0});
    b->GetComponent<SpriteWidget>()->SetSpriteName("px");
    // Uses a new overlay for each call, so command 0 is the sprite of the only button. std::get
    // throws if that command is of another kind.
    auto drawnWidth = [this] {
        render::Overlay overlay;
        root->Draw(overlay);
        return std::get<render::Overlay::SpriteCommand>(overlay.commands()[0]).rect.w;
    };
    EXPECT_FLOAT_EQ(drawnWidth(), 200);
    // The press marks where the hold began and SetPointer keeps the pointer down; the step then
    // shrinks the button. Releasing without a tap restores the full width.
    Input::AddPress(ToWindow({0, 0}));
    Input::SetPointer(ToWindow({0, 0}), true);
    Frame();
    EXPECT_FLOAT_EQ(drawnWidth(), 200 * b->pressScale);
    Input::SetPointer(ToWindow({0, 0}), false);
    Frame();
    EXPECT_FLOAT_EQ(drawnWidth(), 200);
    // The atlas is static and this fixture has no TearDown of its own, so the entry would
    // otherwise stay for later tests.
    SpriteAtlas::Clear();
}

TEST_F(TapRoutingTest, TapThroughTheStaticEntryReachesTheSameWidget) {
    MakeButton({"a", -1, 0});
    // Takes window pixels and acts at once, with no Frame in between. The result tells whether a
    // widget took the tap: {10, 10} is on the button, which reaches 100 units from the centre, and
    // {300, 300} is not.
    EXPECT_TRUE(UiRoot::Tap(ToWindow({10, 10})));
    EXPECT_EQ(hits, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(UiRoot::Tap(ToWindow({300, 300})));
}

}  // namespace
