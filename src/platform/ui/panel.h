#pragma once
// Groups the widgets below it, down to the next Panel: their panel depth (the first key of draw
// order and tap routing), an alpha that multiplies theirs (and that of panels nested inside),
// and an optional clip rectangle centred on the panel's object (scroll views). A nested panel's
// clip is cut to its parent panel's. Widgets with no panel above them have panel depth 0.
//
// Disabling the Panel component hides its whole subtree.

#include "platform/scene/math_types.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class Panel : public UiElement {
  public:
    Panel* asPanel() override { return this; }

    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    void SetClipping(bool clipping, Vector2 size);
    bool clipping() const { return clipping_; }
    Vector2 clipSize() const { return clipSize_; }
    // The clip rectangle on the canvas (this panel's own, not cut by its parents); the
    // panel's canvas point with zero size when it does not clip.
    Rect ClipCanvasRect() const;

  private:
    int depth_ = 0;
    float alpha_ = 1;
    bool clipping_ = false;
    Vector2 clipSize_{0, 0};
};

}  // namespace platform::ui
