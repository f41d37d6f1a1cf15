#pragma once
// The root of a UI tree: a virtual canvas of 720 × 1280 units (portrait), origin at its centre,
// x right, y up, scaled uniformly into the window (Screen::width() × Screen::height()) and
// centred there. A widget's canvas place is its transform relative to the root's object.
//
// Scaling: Fit (the default) shows the whole canvas, so a window of another shape gets bars on
// two sides (letterbox). Match follows the window's width (match 0), its height (match 1) or a
// blend of the two (geometric: the logarithms of the two scales are mixed), and the canvas then
// reaches past the window on the other axis or leaves bars there.
//
// Each frame, in Update, the roots route the frame's pointer input together (topmost overlay
// order first): presses start drags, taps stop at the top-most widget that catches them (panel
// depth, then widget depth, then tree order; Widget::catchesTaps: a tap handler, enabled or not,
// or a drawn sprite) and go to the nearest tap handler from that widget's object up, which runs
// only when enabled. Nothing below a caught tap sees it, in this tree or the trees under it.
// A tap at the end of a drag that moved is not a tap.
// The wheel scrolls the list under the pointer; Up/Down and PageUp/PageDown scroll that list,
// or when the pointer is over none, the top-most list that shows.
// The tree is drawn through Graphics::AddOverlayDrawer at the root's overlay order, after the
// frame's updates, so what is drawn is where things are at the end of the frame.
//
// Objects inside the tree that carry a UiRoot of their own are left to that root.

#include <SDL.h>

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/rect.h"

namespace platform::render {
class Overlay;
}

namespace platform::ui {

class Panel;
class UiElement;
class Widget;

enum class CanvasScaling { Fit, Match };

class UiRoot : public Component {
  public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;
    static constexpr int kDefaultOverlayOrder = 100;
    // A press that travels further than this (canvas units) is a drag; its release is no tap.
    static constexpr float kDragThreshold = 12;

    // The nearest root in the object's parents (the object included), or null.
    static UiRoot* Of(const SceneObject& object);

    Vector2 canvasSize() const { return {kCanvasWidth, kCanvasHeight}; }
    Vector2 windowSize() const;
    // The part of the window the canvas is fitted into: the window less Screen::reservedBottom()
    // (an advert banner), at most half of it.
    Vector2 layoutSize() const;
    // Window pixels per canvas unit (0 while the window has no size).
    float pixelScale() const;
    CanvasScaling scaling() const { return scaling_; }
    float matchWidthOrHeight() const { return match_; }
    // Switches to Match with the weight of the height, clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    void SetFit() { scaling_ = CanvasScaling::Fit; }
    // Where the canvas lands in the window (pixels, origin top-left).
    SDL_FRect canvasOnScreen() const;
    // The same for a root that fits its canvas (the default) into the current window: the
    // game's rectangle, for what is drawn beside the UI trees (the advert banner goes right
    // under it). Empty while the window has no room.
    static SDL_FRect FittedCanvasOnScreen();
    Vector2 ScreenToCanvas(Vector2 windowPx) const;
    Vector2 CanvasToScreen(Vector2 canvasPos) const;

    int overlayOrder() const { return overlayOrder_; }
    void SetOverlayOrder(int order);

    // Whether a tap hit a widget of this root this frame.
    bool tapConsumed() const { return tapConsumed_; }

    // The top-most widget of this tree that catches a tap at this canvas point, or null; when
    // the tap goes on to a handler's object above it, that object's widget.
    Widget* HitTest(Vector2 canvasPos);
    // The same, leaving out `ignore` and everything below it (the item being dragged).
    Widget* HitTest(Vector2 canvasPos, const SceneObject* ignore);
    // Routes one tap (window pixels) through every live root, as a tap of the input would;
    // true when a widget took it (tests, autoplay).
    static bool Tap(Vector2 windowPx);

    // Records the tree into the overlay (the overlay drawer calls it; public for tests).
    void Draw(render::Overlay& overlay);
    // Widgets recorded by the last Draw.
    int drawnWidgets() const { return drawn_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Item {
        Widget* widget;
        CanvasTransform canvas;
        Rect rect;    // canvas, rotation ignored
        float alpha;  // panel alpha
        float grey;   // 1, or less under a disabled button
        int panel;    // index into panels_, -1 for none
        int panelDepth;
        int order;
        bool catchesTaps;
    };
    struct PanelItem {
        Panel* panel;
        float alpha;
        bool clips;
        Rect clip;  // canvas, cut to the clips of the panels above
        int order;
    };
    struct WalkState {
        CanvasTransform canvas;
        int panel;
        float alpha;
        float grey;
    };

    void Collect();
    void Walk(SceneObject& object, const WalkState& parent, bool isRoot);
    const Item* HitItem(Vector2 canvasPos, const SceneObject* ignore = nullptr) const;
    // The object whose tap handlers a tap on `hit` reaches: the nearest object from hit's own
    // up to the root that has a tap handler or a widget accepting taps, or null (a tap on
    // decoration outside any button: it stops and does nothing).
    SceneObject* TapTargetOf(const Widget& hit) const;
    // The element a press (or, with `scroll`, a wheel notch) at this point goes to: the nearest
    // handler from the hit widget up, else the top-most handling panel whose clip holds the
    // point and that the hit widget does not cover.
    UiElement* DragTargetAt(Vector2 canvasPos, const Item* hit, bool scroll = false) const;
    // The top-most scroll handler of this tree that shows (nothing covers its centre), or null.
    UiElement* VisibleScroller() const;
    bool InsideClip(const Item& item, Vector2 canvasPos) const;
    SDL_Rect ClipToScreen(const Rect& clip) const;

    static void RouteFrame();
    static void StartPress(Vector2 windowPx);
    static void TrackDrag();
    static bool RouteTap(Vector2 windowPx);
    static void RouteScroll(Vector2 windowPx, float steps, bool pages, bool anyList);
    static std::vector<UiRoot*>& Live();
    static void SortedRoots(std::vector<UiRoot*>& out);

    CanvasScaling scaling_ = CanvasScaling::Fit;
    float match_ = 0;
    int overlayOrder_ = kDefaultOverlayOrder;
    int drawerId_ = 0;
    bool tapConsumed_ = false;
    int drawn_ = 0;
    int walkOrder_ = 0;
    std::vector<Item> items_;
    std::vector<PanelItem> panels_;
    std::vector<int> drawOrder_;
};

}  // namespace platform::ui
