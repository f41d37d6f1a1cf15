#pragma once
// A clipping panel whose content (its first child, or SetContent) the pointer drags along one
// axis. The content stays within its bounds: the widgets under it, or the row range of a
// RecycledList on it when that range is bounded. Content smaller than the view sits at its
// start (top, or left).
//
// Drag amount: 0..1 along the axis; 0 shows the start (top / left edge of the content at the
// view's), 1 the end.
//
// The pointer drags it from anywhere inside its clip (UiRoot finds it even when the press lands
// on a row's label or on the frame behind the rows); the wheel moves it by ScrollStep per notch
// and the page keys by a view less one step, so a row stays in sight across a page.

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "platform/ui/panel.h"
#include "platform/ui/rect.h"

namespace platform::ui {

enum class ScrollMovement { Horizontal, Vertical };

class ScrollView : public Panel {
  public:
    ScrollMovement movement() const { return movement_; }
    void SetMovement(ScrollMovement movement) { movement_ = movement; }
    bool isVertical() const { return movement_ == ScrollMovement::Vertical; }

    Transform* content() const;
    void SetContent(Transform* content);

    // x for horizontal views, y for vertical ones; the other is ignored.
    void SetDragAmount(float x, float y);
    // Back to the start (drag amount 0).
    void ResetPosition() { SetDragAmount(0, 0); }
    // Moves the content back inside its bounds (after it was moved by code).
    void RestrictWithinBounds();
    // The content's bounds in the view's local units; false when unbounded (a recycled list
    // without a range) or when there is nothing to bound.
    bool ContentBounds(Rect& out) const;
    // The view's own rectangle (its clip) in its local units.
    Rect ViewRect() const { return Rect::FromCenter({0, 0}, clipSize()); }

    bool isDragging() const { return dragging_; }

    bool handlesDrag() const override { return isActiveAndEnabled(); }
    void OnPress(Vector2 canvasPos) override;
    void OnDrag(Vector2 canvasPos, Vector2 canvasDelta) override;
    void OnRelease(Vector2 canvasPos) override;

    bool handlesScroll() const override { return isActiveAndEnabled(); }
    void OnScroll(float steps, bool pages) override;
    // How far one wheel notch moves the content (view units): a row of a recycled list, else an
    // eighth of the view.
    float ScrollStep() const;

  private:
    // Moves the content by a delta along the axis (view units).
    void MoveContent(float delta);
    // The shift along the axis that brings the content inside its bounds.
    float Overshoot(const Rect& bounds) const;

    ScrollMovement movement_ = ScrollMovement::Vertical;
    Ref<SceneObject> content_;  // null: the first child
    bool dragging_ = false;
};

}  // namespace platform::ui
