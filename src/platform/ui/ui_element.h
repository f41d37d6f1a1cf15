#pragma once
// Common base of the toolkit's components. The root's tree walk looks at every component of
// every object, so the kinds it cares about answer through virtual calls instead of a
// dynamic_cast per kind.
//
// Pointer events come from UiRoot in canvas units:
// - a tap stops at the top-most widget that catches it and reaches the tap handlers of the
//   nearest object from there up that has any (Widget::catchesTaps);
// - a press starts a drag on the nearest drag handler: the pressed object's own, else the
//   nearest one above it, else the top-most scroll view under the pointer that nothing above it
//   covers (a press on a row's name, its background or the gap between rows drags the list);
//   it gets OnDrag while the pointer is held and OnRelease after;
// - the wheel and the arrow and page keys go to the scroll handler found the same way under
//   the pointer (the keys, when the pointer is over none, to the top-most list on screen).

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform::ui {

class Panel;
class Widget;

class UiElement : public Component {
  public:
    virtual Widget* asWidget() { return nullptr; }
    virtual Panel* asPanel() { return nullptr; }

    // Whether this component makes the widgets on its object take taps at all.
    virtual bool isTapHandler() const { return false; }
    // Whether it runs them now (a disabled button does not; the tap still stops on it).
    virtual bool handlesTaps() const { return false; }
    virtual void OnTap(Vector2 /*canvasPos*/) {}

    virtual bool handlesDrag() const { return false; }
    virtual void OnPress(Vector2 /*canvasPos*/) {}
    virtual void OnDrag(Vector2 /*canvasPos*/, Vector2 /*canvasDelta*/) {}
    virtual void OnRelease(Vector2 /*canvasPos*/) {}

    virtual bool handlesScroll() const { return false; }
    // `steps` towards the start of the content (up, or left) when positive, towards the end when
    // negative: wheel notches and arrow keys, or whole views with `pages` (page keys).
    virtual void OnScroll(float /*steps*/, bool /*pages*/) {}

    // Drawing modifiers for the object and everything below it: greyed out (a disabled button),
    // and the scale while the pointer holds the object down.
    virtual bool greysOut() const { return false; }
    virtual float pressedScale() const { return 1.0f; }
};

}  // namespace platform::ui
