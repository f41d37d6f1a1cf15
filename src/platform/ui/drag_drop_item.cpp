/*
 * Carries a press through to a drop: the press records the time and local position, a drag call
 * past the delay starts the move, and the release looks up the surface, restores the position and
 * then notifies.
 */
#include "platform/ui/drag_drop_item.h"

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace platform::ui {

void DragDropItem::OnPress(Vector2) {
    pressed_ = true;
    dragging_ = false;
    pressTime_ = Time::realtimeSinceStartup();
    startLocal_ = transform().localPosition();
}

void DragDropItem::OnDrag(Vector2, Vector2 canvasDelta) {
    if (!pressed_) return;
    if (!dragging_) {
        // The delay is tested only here, so the deltas of earlier calls are dropped, not caught up
        // later.
        if (Time::realtimeSinceStartup() - pressTime_ < pressAndHoldDelay) return;
        dragging_ = true;
        OnDragDropStart();
    }
    // The delta in the parent's units, so the object stays under the pointer.
    const Transform* parent = transform().parent();
    const CanvasTransform xf = parent != nullptr ? CanvasTransform::Of(*parent) : CanvasTransform{};
    const float det = xf.m[0][0] * xf.m[1][1] - xf.m[1][0] * xf.m[0][1];
    // A flattened parent has no inverse; this delta is lost but the drag goes on.
    if (det == 0) return;
    const Vector2 local = glm::inverse(xf.m) * canvasDelta;
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + local.x, p.y + local.y, p.z});
}

void DragDropItem::OnRelease(Vector2 canvasPos) {
    // Saved because the flags are cleared before the handlers run, so isDragging() is already
    // false inside them.
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (!wasDragging) return;
    SceneObject* surface = nullptr;
    if (UiRoot* root = UiRoot::Of(sceneObject())) {
        if (Widget* w = root->HitTest(canvasPos, &sceneObject())) surface = &w->sceneObject();
    }
    // Restoring first lets a handler place the object without being overwritten.
    if (!keepPosition) transform().SetLocalPosition(startLocal_);
    OnDragDropRelease(surface);
}

void DragDropItem::OnDragDropStart() {
    // Iterates a copy, so a handler may add or remove handlers without invalidating the loop.
    const auto handlers = onDragStart;
    for (const auto& fn : handlers)
        if (fn) fn();
}

void DragDropItem::OnDragDropRelease(SceneObject* surface) {
    const auto handlers = onDragRelease;
    for (const auto& fn : handlers)
        if (fn) fn(surface);
}

}  // namespace platform::ui
