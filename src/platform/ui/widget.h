#pragma once
// Base of everything drawn on a UI canvas: a rectangle of `size` canvas units hung from `pivot`
// (0..1, (0, 0) = bottom-left) at the object's canvas position, with a depth (draw order inside
// its panel) and a colour whose alpha is the widget's alpha.
//
// A plain Widget draws nothing; it still has a rectangle, so it can bound a scroll view or block
// taps (SetAcceptsTaps(true)).
//
// Draw order on a root: panel depth, then widget depth, then tree order (parents before
// children, children in order). A tap stops at the last of that order that catches it (see
// catchesTaps) and goes to the nearest tap handler from there up; nothing below sees it.

#include <SDL.h>

#include <cstdint>

#include "platform/scene/math_types.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_element.h"

namespace platform::render {
class Overlay;
}

namespace platform::ui {

class Panel;
class UiRoot;

// Where and how a widget draws this frame, worked out by the root.
struct WidgetDraw {
    const UiRoot* root = nullptr;
    CanvasTransform canvas;    // the object's placement on the canvas
    Vector2 center{0, 0};      // screen pixels (y down) of the rectangle's centre
    Vector2 size{0, 0};        // screen pixels
    Vector2 pixelScale{1, 1};  // screen pixels per local unit, each axis
    float angleDeg = 0;        // clockwise on screen
    Vector4 tint{1, 1, 1, 1};  // colour × panel alpha × disabled grey

    SDL_FRect rect() const {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
};

class Widget : public UiElement {
  public:
    Widget* asWidget() override { return this; }

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // True when an enabled Button, Toggle, Slider or TapArea component is on the object (a
    // button greyed out with Button::SetEnabled(false) included), or after SetAcceptsTaps(true).
    bool acceptsTaps() const;
    void SetAcceptsTaps(bool accepts) { acceptsTaps_ = accepts; }
    // Whether a tap on it runs a handler now: accepted, and not only by disabled handlers.
    bool takesTaps() const;
    // Whether a tap that lands on it stops here although its object has no handler: drawn
    // sprites do (a panel's background, a button's icon), text and plain widgets do not. Such a
    // tap goes to the nearest handler above the widget, or nowhere, never to what lies below.
    // Decoration that moves over the play area (a flying coin) turns it off.
    bool blocksTaps() const { return blocksTaps_ < 0 ? blocksTapsByDefault() : blocksTaps_ != 0; }
    void SetBlocksTaps(bool blocks) { blocksTaps_ = blocks ? 1 : 0; }
    // Whether it catches a tap when drawn at this alpha: it accepts taps, or blocks them and
    // shows (an overlay faded out, or nearly, lets taps through).
    bool catchesTaps(float drawnAlpha) const;

    // The rectangle on the canvas (position and scale; rotation ignored).
    Rect CanvasRect() const;
    // The rectangle in the object's own units, around its origin.
    Rect LocalRect() const;
    // The nearest panel in the parents (this object included), or null.
    Panel* panel() const;

    // Records the widget's drawing; the base draws nothing.
    virtual void Draw(render::Overlay& /*overlay*/, const WidgetDraw& /*at*/) {}

  private:
    Vector2 size_{0, 0};
    Vector2 pivot_{0.5f, 0.5f};
    int depth_ = 0;
    Color color_{};
    bool acceptsTaps_ = false;
    int8_t blocksTaps_ = -1;  // -1: the kind's default

  protected:
    virtual bool blocksTapsByDefault() const { return false; }
};

}  // namespace platform::ui
