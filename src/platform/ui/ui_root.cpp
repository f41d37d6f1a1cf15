/*
 * Fits a fixed-size canvas to the window, flattens the scene below each root into lists of widgets
 * and panels, and uses those lists for both hit tests and drawing. The first live root routes
 * input for all of them, through one shared pointer state. Each route goes through the roots from
 * the highest overlay order down and calls Collect on a root before it hit tests there, since
 * HitItem and DragTargetAt only read what Collect stored. Draw collects again, so it shows changes
 * made by the handlers.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/ad_screen.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

// Sections: shared pointer state · canvas and screen · live roots and the widget walk · hit tests ·
//   routing taps, drags and scrolls · drawing.

namespace platform::ui {
namespace {

// The pointer as the roots see it: which element a press started a drag on and which object
// shows as pressed. Handles, since a click may destroy either.
struct PointerState {
    bool down = false;
    Ref<UiElement> dragTarget;
    Ref<SceneObject> pressed;
    Vector2 startPx{0, 0}, lastPx{0, 0};
    bool moved = false;
    // Set when a press that travelled is released, so that the tap reported with that release is
    // dropped.
    bool swallowNextTap = false;
};

// ---- shared pointer state -----------------------------------------------------------------------

PointerState& Pointer() {
    static PointerState p;
    return p;
}

// Reused so that routing need not allocate each time. The routes stop reading the list before they
// call a handler, because a handler may call Tap and refill it.
std::vector<UiRoot*>& SortScratch() {
    static std::vector<UiRoot*> v;
    return v;
}

std::vector<Ref<UiElement>>& HandlerScratch() {
    static std::vector<Ref<UiElement>> v;
    return v;
}

// Walk asks this while it builds the transforms, so a pressed scale changes the hit rectangles as
// well as the drawing.
bool IsPressed(const SceneObject& o) {
    const PointerState& p = Pointer();
    return p.down && p.pressed.id() == o.id();
}

}  // namespace

UiRoot* UiRoot::Of(const SceneObject& object) {
    return object.GetComponentInParent<UiRoot>();
}

// ---- canvas and screen --------------------------------------------------------------------------

Vector2 UiRoot::windowSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 UiRoot::layoutSize() const {
    const Vector2 w = windowSize();
    // The reserved strip may take at most half the window: with a height of 1000 and 700 reserved,
    // 500 remain for the layout.
    const float reserved = std::min(static_cast<float>(Screen::reservedBottom()), w.y * 0.5f);
    return {w.x, w.y - reserved};
}

float UiRoot::pixelScale() const {
    const Vector2 w = layoutSize();
    // A scale of 0 means there is no room to lay out; Draw and ScreenToCanvas check for it before
    // they use or divide by the scale.
    if (w.x <= 0 || w.y <= 0) return 0;
    const float byWidth = w.x / kCanvasWidth, byHeight = w.y / kCanvasHeight;
    if (scaling_ == CanvasScaling::Fit) return std::min(byWidth, byHeight);
    if (match_ <= 0) return byWidth;
    if (match_ >= 1) return byHeight;
    // Mixing the logarithms blends the scales by ratio: 1 and 4 at a match of 0.5 give 2, where a
    // plain average would give 2.5.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match_));
}

void UiRoot::SetMatchWidthOrHeight(float match) {
    scaling_ = CanvasScaling::Match;
    // clamp would let a NaN through, and pixelScale would then return NaN as well.
    match_ = std::isnan(match) ? 0 : std::clamp(match, 0.0f, 1.0f);
}

// Needs no root, and uses the Fit scale whatever scaling mode any root has.
SDL_FRect UiRoot::FittedCanvasOnScreen() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float lh = h - std::min(static_cast<float>(Screen::reservedBottom()), h * 0.5f);
    if (w <= 0 || lh <= 0) return {0, 0, 0, 0};
    const float s = std::min(w / kCanvasWidth, lh / kCanvasHeight);
    return {(w - kCanvasWidth * s) * 0.5f, (lh - kCanvasHeight * s) * 0.5f, kCanvasWidth * s,
            kCanvasHeight * s};
}

// In Match mode the scaled canvas can be larger than the layout area in one direction, and the
// corner returned is then negative there.
SDL_FRect UiRoot::canvasOnScreen() const {
    const Vector2 w = layoutSize();
    const float s = pixelScale();
    return {(w.x - kCanvasWidth * s) * 0.5f, (w.y - kCanvasHeight * s) * 0.5f, kCanvasWidth * s,
            kCanvasHeight * s};
}

Vector2 UiRoot::ScreenToCanvas(Vector2 windowPx) const {
    const float s = pixelScale();
    if (s <= 0) return {0, 0};
    const Vector2 w = layoutSize();
    // The canvas origin is the centre of the layout area, with y up, while window y runs down. In
    // an 800 by 600 layout at scale 2, pixel (500, 200) becomes (50, 50).
    return {(windowPx.x - w.x * 0.5f) / s, (w.y * 0.5f - windowPx.y) / s};
}

Vector2 UiRoot::CanvasToScreen(Vector2 canvasPos) const {
    const float s = pixelScale();
    const Vector2 w = layoutSize();
    return {w.x * 0.5f + canvasPos.x * s, w.y * 0.5f - canvasPos.y * s};
}

void UiRoot::SetOverlayOrder(int order) {
    if (order == overlayOrder_) return;
    overlayOrder_ = order;
    // The order is given when the drawer is registered, so a change means registering again. An id
    // of 0 means the root is not enabled; OnEnable will then use the stored order.
    if (drawerId_ != 0) {
        Graphics::RemoveOverlayDrawer(drawerId_);
        drawerId_ =
            Graphics::AddOverlayDrawer(overlayOrder_, [this](render::Overlay& o) { Draw(o); });
    }
}

// ---- live roots and the widget walk -------------------------------------------------------------

std::vector<UiRoot*>& UiRoot::Live() {
    static std::vector<UiRoot*> roots;
    return roots;
}

void UiRoot::OnEnable() {
    Live().push_back(this);
    drawerId_ = Graphics::AddOverlayDrawer(overlayOrder_, [this](render::Overlay& o) { Draw(o); });
}

void UiRoot::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The drawer's lambda holds this root's pointer, so it must not stay registered once the root
    // is gone.
    Graphics::RemoveOverlayDrawer(drawerId_);
    drawerId_ = 0;
    tapConsumed_ = false;
}

void UiRoot::Update() {
    // One root routes for all, so a tap reaches only the top-most tree that takes it.
    const auto& live = Live();
    // When the first root is disabled it leaves the list, and the next one takes over the routing.
    if (!live.empty() && live.front() == this) RouteFrame();
}

// --- the tree walk ---

void UiRoot::Collect() {
    // Ends the life of Item pointers taken from this root earlier, so a caller must finish with a
    // hit before the root is collected again.
    items_.clear();
    panels_.clear();
    walkOrder_ = 0;
    // The walk starts from a fresh CanvasTransform and passes isRoot, so the root object's own
    // transform does not shift the canvas.
    Walk(sceneObject(), WalkState{CanvasTransform{}, -1, 1.0f, 1.0f}, true);
}

void UiRoot::Walk(SceneObject& object, const WalkState& parent, bool isRoot) {
    if (!object.activeSelf()) return;
    WalkState here = parent;
    if (!isRoot) {
        // A nested root collects its own subtree; walking it here too would list its widgets
        // twice.
        if (object.GetComponent<UiRoot>() != nullptr) return;
        here.canvas = parent.canvas * CanvasTransform::Local(object.transform());
    }
    // Modifiers first (panel, pressed scale, disabled grey), so the object's own widgets get them.
    for (const auto& c : object.components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (e == nullptr) continue;
        if (Panel* p = e->asPanel()) {
            // A disabled panel hides its object's widgets and the whole subtree, not just itself.
            if (!p->enabled()) return;
            PanelItem item{p, here.alpha * p->alpha(), false, {}, walkOrder_++};
            // Points into panels_, so it must not be used after the push_back below, which may
            // move the elements.
            const PanelItem* outer =
                here.panel >= 0 ? &panels_[static_cast<size_t>(here.panel)] : nullptr;
            if (p->clipping()) {
                const Vector2 s = here.canvas.scale();
                Rect clip = Rect::FromCenter(here.canvas.t, {std::abs(p->clipSize().x * s.x),
                                                             std::abs(p->clipSize().y * s.y)});
                // The stored clip already includes the outer ones, so a hit test or a draw needs
                // to look only at an item's nearest panel.
                if (outer != nullptr && outer->clips) clip = clip.Intersect(outer->clip);
                item.clips = true;
                item.clip = clip;
            } else if (outer != nullptr && outer->clips) {
                // A panel that does not clip still passes on the clip it sits in; otherwise
                // widgets below it would show outside the outer panel.
                item.clips = true;
                item.clip = outer->clip;
            }
            here.alpha = item.alpha;
            here.panel = static_cast<int>(panels_.size());
            panels_.push_back(item);
        } else if (e->enabled()) {
            // The factor multiplies down the tree, so two greying elements on the same path leave
            // 0.25 of the brightness.
            if (e->greysOut()) here.grey *= 0.5f;
            const float press = e->pressedScale();
            // Only m is scaled, not t, so the object keeps its position and its children scale
            // with it.
            if (press != 1.0f && IsPressed(object)) here.canvas.m *= press;
        }
    }
    // Only the nearest panel's depth counts; depths of nested panels are not added up. Widgets
    // outside any panel sort as depth 0.
    const int panelDepth =
        here.panel >= 0 ? panels_[static_cast<size_t>(here.panel)].panel->depth() : 0;
    for (const auto& c : object.components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        Widget* w = e != nullptr ? e->asWidget() : nullptr;
        if (w == nullptr || !w->enabled()) continue;
        // The rectangle stored for hit tests is centred on the transformed widget but ignores its
        // rotation. The abs calls keep its size positive under a negative scale.
        const Rect local = w->LocalRect();
        const Vector2 s = here.canvas.scale();
        const Rect rect =
            Rect::FromCenter(here.canvas.Apply(local.center()),
                             {std::abs(local.width * s.x), std::abs(local.height * s.y)});
        items_.push_back(Item{w, here.canvas, rect, here.alpha, here.grey, here.panel, panelDepth,
                              walkOrder_++, w->catchesTaps(w->color().a * here.alpha)});
    }
    // Children come after their parent's widgets and so get higher order numbers, which puts them
    // on top when the depths are equal.
    for (Transform* child : object.transform().children()) Walk(child->sceneObject(), here, false);
}

// ---- hit tests ----------------------------------------------------------------------------------

bool UiRoot::InsideClip(const Item& item, Vector2 canvasPos) const {
    if (item.panel < 0) return true;
    const PanelItem& p = panels_[static_cast<size_t>(item.panel)];
    return !p.clips || p.clip.Contains(canvasPos);
}

// Ranks by panel depth, widget depth and tree order, the same keys that Draw sorts by, so the hit
// is the widget drawn last at that point. A change to one ordering needs the same change in the
// other.
const UiRoot::Item* UiRoot::HitItem(Vector2 canvasPos, const SceneObject* ignore) const {
    const Item* best = nullptr;
    for (const Item& it : items_) {
        if (!it.catchesTaps || !it.rect.Contains(canvasPos) || !InsideClip(it, canvasPos)) continue;
        // Leaves out the ignored object's whole subtree, so that what lies behind it can be found.
        if (ignore != nullptr && (&it.widget->sceneObject() == ignore ||
                                  it.widget->transform().IsChildOf(ignore->transform())))
            continue;
        // Items are in tree order, so a tie on both depths goes to the later one.
        if (best == nullptr || it.panelDepth > best->panelDepth ||
            (it.panelDepth == best->panelDepth && it.widget->depth() >= best->widget->depth()))
            best = &it;
    }
    return best;
}

SceneObject* UiRoot::TapTargetOf(const Widget& hit) const {
    for (const Transform* t = &hit.transform(); t != nullptr; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        for (const auto& c : o.components()) {
            auto* e = dynamic_cast<UiElement*>(c.get());
            if (e == nullptr || !e->enabled()) continue;
            // Asks isTapHandler, not handlesTaps: a handler that is not taking taps now still ends
            // the climb, so its tap does not go to an ancestor.
            if (e->isTapHandler()) return &o;
            if (Widget* w = e->asWidget(); w != nullptr && w->acceptsTaps()) return &o;
        }
        // The climb ends at this root, so a tap in a nested tree does not reach handlers of the
        // tree around it.
        if (&o == &sceneObject()) break;
    }
    return nullptr;
}

Widget* UiRoot::HitTest(Vector2 canvasPos) {
    return HitTest(canvasPos, nullptr);
}

Widget* UiRoot::HitTest(Vector2 canvasPos, const SceneObject* ignore) {
    Collect();
    const Item* it = HitItem(canvasPos, ignore);
    if (it == nullptr) return nullptr;
    // The widget of the handler the tap goes to, when that object has one.
    if (SceneObject* target = TapTargetOf(*it->widget);
        target != nullptr && target != &it->widget->sceneObject())
        if (Widget* w = target->GetComponent<Widget>()) return w;
    return it->widget;
}

UiElement* UiRoot::DragTargetAt(Vector2 canvasPos, const Item* hit, bool scroll) const {
    auto handles = [scroll](const UiElement& e) {
        return e.enabled() && (scroll ? e.handlesScroll() : e.handlesDrag());
    };
    if (hit != nullptr) {
        // The pressed object's own handler, else the nearest one above it (a scroll view).
        for (const Transform* t = &hit->widget->transform(); t != nullptr; t = t->parent()) {
            for (const auto& c : t->sceneObject().components())
                if (auto* e = dynamic_cast<UiElement*>(c.get()); e != nullptr && handles(*e))
                    return e;
            if (&t->sceneObject() == &sceneObject()) break;
        }
    }
    // Nothing on the hit widget's own chain: labels, icons and row backgrounds take no taps, so a
    // press on them hits the popup frame behind the list. The top-most handling panel whose clip
    // holds the point takes it then, unless what was hit lies above that panel (a popup over
    // the list).
    const PanelItem* best = nullptr;
    UiElement* target = nullptr;
    for (const PanelItem& p : panels_) {
        auto* e = static_cast<UiElement*>(p.panel);
        if (!p.clips || !p.clip.Contains(canvasPos) || !handles(*e)) continue;
        // A hit at panel depth 5 rules out a list at depth 3, while a hit at the list's own depth
        // does not.
        if (hit != nullptr && hit->panelDepth > p.panel->depth()) continue;
        if (best == nullptr || p.panel->depth() >= best->panel->depth()) {
            best = &p;
            target = e;
        }
    }
    return target;
}

UiElement* UiRoot::VisibleScroller() const {
    const PanelItem* best = nullptr;
    // Picks the highest enabled scrolling panel with a visible clip; on equal depths the later one
    // in the walk wins.
    for (const PanelItem& p : panels_)
        if (p.clips && !p.clip.empty() && p.panel->enabled() && p.panel->handlesScroll() &&
            (best == nullptr || p.panel->depth() >= best->panel->depth()))
            best = &p;
    if (best == nullptr) return nullptr;
    // Shown when a press at its centre would reach it (a message popup over the list does not).
    const Vector2 centre = best->clip.center();
    UiElement* reached = DragTargetAt(centre, HitItem(centre), true);
    return reached == static_cast<const UiElement*>(best->panel) ? reached : nullptr;
}

// --- input routing ---

// ---- routing taps, drags and scrolls ------------------------------------------------------------

void UiRoot::SortedRoots(std::vector<UiRoot*>& out) {
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a few roots at most).
    out.assign(Live().begin(), Live().end());
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->overlayOrder_ < out[j]->overlayOrder_; --j)
            std::swap(out[j - 1], out[j]);
}

void UiRoot::RouteFrame() {
    // Done before the advert check, so that no root keeps a true from an earlier frame while an
    // advert is up.
    for (UiRoot* r : Live()) r->tapConsumed_ = false;
    // A full-screen advert owns the pointer while it is up.
    if (sdk::AdScreen::OwnsInput()) return;
    // Presses come first, then the drag, then the taps. A press and release within one frame is
    // thus started and ended before its tap is looked at, and TrackDrag has already decided
    // whether that tap is to be swallowed.
    for (Vector2 p : Input::presses()) StartPress(p);
    TrackDrag();
    for (Vector2 t : Input::taps()) {
        PointerState& ptr = Pointer();
        // The flag drops one tap and clears itself, so further taps in the same frame still go
        // through.
        if (ptr.swallowNextTap) {
            ptr.swallowNextTap = false;
            continue;
        }
        RouteTap(t);
    }
    // The wheel and the list keys; a held drag owns the list, so they wait for its release.
    if (Pointer().down) return;
    if (const float w = Input::wheel(); w != 0)
        RouteScroll(Input::pointerPosition(), w, false, false);
    // Up and Down in the same frame cancel to 0 and scroll nothing.
    const float rows =
        (Input::GetKeyDown(Key::Up) ? 1.0f : 0.0f) - (Input::GetKeyDown(Key::Down) ? 1.0f : 0.0f);
    const float pages = (Input::GetKeyDown(Key::PageUp) ? 1.0f : 0.0f) -
                        (Input::GetKeyDown(Key::PageDown) ? 1.0f : 0.0f);
    // Keys pass anyList as true, so they can move a list the pointer is not over; the wheel passes
    // false and needs one under the pointer.
    if (rows != 0) RouteScroll(Input::pointerPosition(), rows, false, true);
    if (pages != 0) RouteScroll(Input::pointerPosition(), pages, true, true);
}

void UiRoot::RouteScroll(Vector2 windowPx, float steps, bool pages, bool anyList) {
    auto& roots = SortScratch();
    SortedRoots(roots);
    UiElement* target = nullptr;
    for (UiRoot* r : roots) {
        r->Collect();
        const Vector2 c = r->ScreenToCanvas(windowPx);
        const Item* hit = r->HitItem(c);
        target = r->DragTargetAt(c, hit, true);
        // Something of this tree under the pointer hides the trees below it.
        if (target != nullptr || hit != nullptr) break;
    }
    if (target == nullptr && anyList) {
        for (UiRoot* r : roots) {
            // The first loop may have stopped early, so the lower roots are not collected yet for
            // this route.
            r->Collect();
            if ((target = r->VisibleScroller()) != nullptr) break;
        }
    }
    if (target != nullptr) target->OnScroll(steps, pages);
}

void UiRoot::StartPress(Vector2 windowPx) {
    PointerState& ptr = Pointer();
    // Starts from a blank state, which also drops a swallow flag left by the previous press.
    ptr = PointerState{};
    ptr.down = true;
    ptr.startPx = ptr.lastPx = windowPx;
    auto& roots = SortScratch();
    SortedRoots(roots);
    for (UiRoot* r : roots) {
        r->Collect();
        const Vector2 c = r->ScreenToCanvas(windowPx);
        const Item* hit = r->HitItem(c);
        UiElement* target = r->DragTargetAt(c, hit);
        // Nothing of this tree is under the pointer, so the next root down gets its turn.
        if (hit == nullptr && target == nullptr) continue;
        if (hit != nullptr) {
            SceneObject* pressed = r->TapTargetOf(*hit->widget);
            // Without a tap handler above it, the hit widget's own object counts as pressed. When
            // only a drag target was found, nothing does.
            ptr.pressed = pressed != nullptr ? pressed : &hit->widget->sceneObject();
        }
        ptr.dragTarget = target;
        if (target != nullptr) target->OnPress(c);
        break;
    }
}

void UiRoot::TrackDrag() {
    PointerState& ptr = Pointer();
    if (!ptr.down) return;
    UiElement* target = ptr.dragTarget.Get();
    UiRoot* root = target != nullptr ? Of(target->sceneObject()) : nullptr;
    const Vector2 now = Input::pointerPosition();
    // A press that travelled is no tap at its release, whether or not anything was dragged (a
    // swipe across a message must not press what it ends on).
    const UiRoot* measure = root != nullptr ? root : (Live().empty() ? nullptr : Live().front());
    if (measure != nullptr && now != ptr.lastPx) {
        const float s = measure->pixelScale();
        // The distance is measured in canvas units, so the threshold feels the same at any window
        // size: 30 pixels at scale 2 count as 15. Once set, moved stays true even if the pointer
        // returns to its start.
        if (s > 0 && glm::length(now - ptr.startPx) / s > kDragThreshold) ptr.moved = true;
    }
    if (root != nullptr && now != ptr.lastPx) {
        const Vector2 c = root->ScreenToCanvas(now);
        // The delta is the difference of two converted points, so it carries both the scale and
        // the flipped y: 10 pixels down at scale 2 give (0, -5).
        target->OnDrag(c, c - root->ScreenToCanvas(ptr.lastPx));
    }
    ptr.lastPx = now;
    if (Input::pointerHeld()) return;
    ptr.down = false;
    // Set only when this frame really has a tap; otherwise the flag would stay up and eat a later,
    // unrelated tap.
    ptr.swallowNextTap = ptr.moved && !Input::taps().empty();
    // Resolved again, because OnDrag may have destroyed the target since it was read above.
    target = ptr.dragTarget.Get();
    if (target != nullptr && root != nullptr) target->OnRelease(root->ScreenToCanvas(now));
    ptr.dragTarget.Reset();
    ptr.pressed.Reset();
}

bool UiRoot::RouteTap(Vector2 windowPx) {
    auto& roots = SortScratch();
    SortedRoots(roots);
    for (UiRoot* r : roots) {
        r->Collect();
        const Vector2 c = r->ScreenToCanvas(windowPx);
        const Item* hit = r->HitItem(c);
        if (hit == nullptr) continue;
        // The tap stops here whatever happens next: a disabled button, a panel's background or
        // a popup's dimmer keeps it from the trees and widgets below (the dash area).
        r->tapConsumed_ = true;
        SceneObject* target = r->TapTargetOf(*hit->widget);
        // Still returns true: a widget without a handler, such as a dimmer, uses up the tap.
        if (target == nullptr) return true;
        // Handlers first into handles: a click may add components or destroy the object.
        auto& handlers = HandlerScratch();
        handlers.clear();
        for (const auto& comp : target->components())
            if (auto* e = dynamic_cast<UiElement*>(comp.get()); e != nullptr && e->handlesTaps())
                handlers.emplace_back(e);
        // Each handle is resolved just before its call, so an element destroyed by an earlier
        // handler is skipped.
        for (size_t i = 0; i < handlers.size(); ++i)
            if (UiElement* e = handlers[i].Get()) e->OnTap(c);
        handlers.clear();
        return true;
    }
    return false;
}

bool UiRoot::Tap(Vector2 windowPx) {
    return RouteTap(windowPx);
}

// --- drawing ---

// ---- drawing ------------------------------------------------------------------------------------

SDL_Rect UiRoot::ClipToScreen(const Rect& clip) const {
    // Canvas y runs up, so the clip's yMax is its top edge and becomes the smaller window y.
    const Vector2 a = CanvasToScreen({clip.xMin(), clip.yMax()});
    const Vector2 b = CanvasToScreen({clip.xMax(), clip.yMin()});
    // Rounds outwards so that partly covered pixels stay visible: edges at 10.4 and 20.2 become 10
    // and 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiRoot::Draw(render::Overlay& overlay) {
    drawn_ = 0;
    const float s = pixelScale();
    if (s <= 0) return;
    Collect();
    drawOrder_.resize(items_.size());
    // Sorts indices and leaves items_ in tree order, which HitItem relies on to settle ties.
    for (size_t i = 0; i < items_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    std::sort(drawOrder_.begin(), drawOrder_.end(), [this](int a, int b) {
        const Item &x = items_[static_cast<size_t>(a)], &y = items_[static_cast<size_t>(b)];
        if (x.panelDepth != y.panelDepth) return x.panelDepth < y.panelDepth;
        if (x.widget->depth() != y.widget->depth()) return x.widget->depth() < y.widget->depth();
        // std::sort is not stable, so without this key overlapping widgets of equal depth could
        // change places.
        return x.order < y.order;
    });
    int clipPanel = -1;  // the panel whose clip is pushed
    for (int index : drawOrder_) {
        const Item& it = items_[static_cast<size_t>(index)];
        const Color col = it.widget->color();
        const float alpha = col.a * it.alpha;
        if (alpha <= 0.001f) continue;
        const PanelItem* p = it.panel >= 0 ? &panels_[static_cast<size_t>(it.panel)] : nullptr;
        const bool clips = p != nullptr && p->clips;
        // Only a widget with some area is culled against the clip; one of zero size still gets its
        // Draw call.
        if (clips && it.rect.width > 0 && it.rect.height > 0 && it.rect.Intersect(p->clip).empty())
            continue;
        const int wantClip = clips ? it.panel : -1;
        // A clip is switched only when the rectangle really differs, so neighbouring panels with
        // equal clips share one. At most one clip is pushed at a time, which is enough because
        // nested clips were intersected in Walk.
        if (wantClip != clipPanel && (wantClip < 0 || clipPanel < 0 ||
                                      !(panels_[static_cast<size_t>(wantClip)].clip ==
                                        panels_[static_cast<size_t>(clipPanel)].clip))) {
            if (clipPanel >= 0) overlay.PopClip();
            if (wantClip >= 0) overlay.PushClip(ClipToScreen(p->clip));
        }
        // Updated even when the pushed clip was kept, since both panels then have equal
        // rectangles.
        clipPanel = wantClip;
        WidgetDraw at;
        at.root = this;
        at.canvas = it.canvas;
        const Rect local = it.widget->LocalRect();
        const Vector2 sc = it.canvas.scale();
        at.center = CanvasToScreen(it.canvas.Apply(local.center()));
        at.pixelScale = sc * s;
        at.size = {std::abs(local.width) * at.pixelScale.x,
                   std::abs(local.height) * at.pixelScale.y};
        // The sign turns because a rotation seen with y up runs the other way with y down.
        at.angleDeg = -it.canvas.angleDeg();
        at.tint = {col.r * it.grey, col.g * it.grey, col.b * it.grey, alpha};
        it.widget->Draw(overlay, at);
        ++drawn_;
    }
    // Removes the last clip, so it does not carry over to whatever the overlay draws next.
    if (clipPanel >= 0) overlay.PopClip();
}

}  // namespace platform::ui
