#pragma once
// Common base of the toolkit's components. The root's tree walk looks at every component of
// every object, so the kinds it cares about answer through virtual calls instead of a
// dynamic_cast per kind.
//
// Pointer events come from UiRoot in canvas units:
// - taps reach the tap handlers on the object of the top-most widget that takes them;
// - a press starts a drag on the nearest drag handler (the pressed object's own, else the
//   nearest scroll view above it); it gets OnDrag while the pointer is held and OnRelease after.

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
    // Whether it takes them now (a disabled button does not; the tap goes to what is below).
    virtual bool handlesTaps() const { return false; }
    virtual void OnTap(Vector2 /*canvasPos*/) {}

    virtual bool handlesDrag() const { return false; }
    virtual void OnPress(Vector2 /*canvasPos*/) {}
    virtual void OnDrag(Vector2 /*canvasPos*/, Vector2 /*canvasDelta*/) {}
    virtual void OnRelease(Vector2 /*canvasPos*/) {}

    // Drawing modifiers for the object and everything below it: greyed out (a disabled button),
    // and the scale while the pointer holds the object down.
    virtual bool greysOut() const { return false; }
    virtual float pressedScale() const { return 1.0f; }
};

}  // namespace platform::ui
