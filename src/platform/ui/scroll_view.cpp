/*
 * Moves a content object along one axis behind a fixed view and keeps it within bounds.
 * ContentBounds measures the content in the view's local units, Overshoot turns that into a
 * corrective shift, and MoveContent applies shifts in world space. Drag, scroll and release each
 * finish with RestrictWithinBounds, while SetDragAmount computes its target position directly.
 * When ContentBounds returns false nothing is corrected, so the content moves freely.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/widget.h"

namespace platform::ui {

// Falls back to the first child both when no content was set and when the one set no longer
// resolves.
Transform* ScrollView::content() const {
    if (SceneObject* c = content_.Get()) return &c->transform();
    return transform().GetChild(0);
}

void ScrollView::SetContent(Transform* content) {
    content_ = content != nullptr ? &content->sceneObject() : nullptr;
}

bool ScrollView::ContentBounds(Rect& out) const {
    Transform* c = content();
    if (c == nullptr) return false;
    const CanvasTransform view = CanvasTransform::Of(transform());
    Vector2 vs = view.scale();
    // toView divides by this scale, so a view collapsed to zero has no usable bounds.
    if (vs.x == 0 || vs.y == 0) return false;
    auto toView = [&](Vector2 canvas) { return (canvas - view.t) / vs; };
    if (auto* list = c->sceneObject().GetComponent<RecycledList>();
        list != nullptr && list->enabled()) {
        // Bounds come from the row range, since the few reused rows cover only part of it. Each
        // row reaches half an item either side of its position: item size 100 and range -9..0 give
        // top 50, bottom -950, height 1000. An empty range gives zero length.
        const float item = static_cast<float>(list->itemSize());
        const Vector2 origin = toView(CanvasTransform::Of(*c).t);
        const Rect viewRect = ViewRect();
        if (!list->bounded()) return false;
        const bool empty = list->minIndex > list->maxIndex;
        if (isVertical()) {
            const float top = list->maxIndex * item + item * 0.5f;
            const float bottom = empty ? top : list->minIndex * item - item * 0.5f;
            out = Rect{viewRect.xMin(), origin.y + bottom, viewRect.width, top - bottom};
        } else {
            const float left = list->minIndex * item - item * 0.5f;
            const float right = empty ? left : list->maxIndex * item + item * 0.5f;
            out = Rect{origin.x + left, viewRect.yMin(), right - left, viewRect.height};
        }
        return true;
    }
    std::vector<Widget*> widgets;
    c->sceneObject().GetComponentsInChildren<Widget>(widgets);
    bool any = false;
    for (Widget* w : widgets) {
        if (!w->enabled()) continue;
        const Rect r = w->CanvasRect();
        const Rect local = Rect::FromMinMax(toView(r.min()), toView(r.max()));
        out = any ? out.Union(local) : local;
        any = true;
    }
    return any;
}

// A positive result moves content up or right. The start edge is tested first, so content shorter
// than the view is pinned there. With a view from -200 to 200, a long content whose top is at 170
// gets +30; one whose bottom is at -150 gets -50.
float ScrollView::Overshoot(const Rect& b) const {
    const Rect v = ViewRect();
    if (isVertical()) {
        if (b.height <= v.height || b.yMax() < v.yMax()) return v.yMax() - b.yMax();
        if (b.yMin() > v.yMin()) return v.yMin() - b.yMin();
        return 0;
    }
    if (b.width <= v.width || b.xMin() > v.xMin()) return v.xMin() - b.xMin();
    if (b.xMax() < v.xMax()) return v.xMax() - b.xMax();
    return 0;
}

void ScrollView::MoveContent(float delta) {
    Transform* c = content();
    if (c == nullptr || delta == 0) return;
    const Vector3 local = isVertical() ? Vector3(0, delta, 0) : Vector3(delta, 0, 0);
    // Subtracting the transformed origin cancels the view's position and leaves only its rotation
    // and scale in the delta.
    const Vector3 world =
        transform().TransformPoint(local) - transform().TransformPoint(Vector3(0));
    c->Translate(world);
}

void ScrollView::RestrictWithinBounds() {
    Rect b;
    if (ContentBounds(b)) MoveContent(Overshoot(b));
}

void ScrollView::SetDragAmount(float x, float y) {
    Rect b;
    if (!ContentBounds(b)) return;
    const Rect v = ViewRect();
    float delta = 0;
    if (isVertical()) {
        // With content 1000 high in a view of 400 (top at 200), y = 1 puts the content's top at
        // 800 and its bottom at -200, the view's own bottom edge.
        delta = b.height <= v.height ? v.yMax() - b.yMax()
                                     : v.yMax() + y * (b.height - v.height) - b.yMax();
    } else {
        // The sign is opposite to the vertical case because showing the end means moving the
        // content left.
        delta = b.width <= v.width ? v.xMin() - b.xMin()
                                   : v.xMin() - x * (b.width - v.width) - b.xMin();
    }
    MoveContent(delta);
}

void ScrollView::OnPress(Vector2) {
    dragging_ = true;
}

void ScrollView::OnDrag(Vector2, Vector2 canvasDelta) {
    const Vector2 s = CanvasTransform::Of(transform()).scale();
    // Canvas units become view units: at scale 2, a drag of 30 moves the content 15. A zero scale
    // yields no movement instead of a division by zero.
    const float d =
        isVertical() ? (s.y != 0 ? canvasDelta.y / s.y : 0) : (s.x != 0 ? canvasDelta.x / s.x : 0);
    MoveContent(d);
    RestrictWithinBounds();
}

float ScrollView::ScrollStep() const {
    if (Transform* c = content())
        if (auto* list = c->sceneObject().GetComponent<RecycledList>();
            list != nullptr && list->enabled())
            return static_cast<float>(list->itemSize());
    const Vector2 view = clipSize();
    return std::max(1.0f, (isVertical() ? view.y : view.x) / 8);
}

void ScrollView::OnScroll(float steps, bool pages) {
    // An infinite or NaN step would otherwise end up in the content's position.
    if (steps == 0 || !std::isfinite(steps)) return;
    const float step = ScrollStep();
    const Vector2 view = clipSize();
    const float extent = isVertical() ? view.y : view.x;
    // A view of 400 with rows of 100 pages by 300; the max keeps a page from being shorter than
    // one step in a small view.
    const float unit = pages ? std::max(step, extent - step) : step;
    // Towards the start: a vertical list's content goes down, a horizontal one's right.
    MoveContent(isVertical() ? -steps * unit : steps * unit);
    RestrictWithinBounds();
}

void ScrollView::OnRelease(Vector2) {
    dragging_ = false;
    // Also corrects the position after a press that had no drag.
    RestrictWithinBounds();
}

}  // namespace platform::ui
