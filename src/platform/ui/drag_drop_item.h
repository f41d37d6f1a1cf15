#pragma once
// Lets the pointer pick up its object (after holding it for pressAndHoldDelay seconds of real
// time, then moving) and drop it on whatever takes taps under the pointer. The object follows
// the pointer while dragged and goes back to where it was on release, unless keepPosition.
// Subclasses hook OnDragDropStart / OnDragDropRelease; handlers may be added too.

#include <functional>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class DragDropItem : public UiElement {
  public:
    float pressAndHoldDelay = 0;
    bool keepPosition = false;
    std::vector<std::function<void()>> onDragStart;
    // The object under the pointer at the drop (the surface), or null.
    std::vector<std::function<void(SceneObject*)>> onDragRelease;

    bool isDragging() const { return dragging_; }

    bool isTapHandler() const override { return true; }
    bool handlesTaps() const override { return isActiveAndEnabled(); }
    bool handlesDrag() const override { return isActiveAndEnabled(); }
    void OnPress(Vector2 canvasPos) override;
    void OnDrag(Vector2 canvasPos, Vector2 canvasDelta) override;
    void OnRelease(Vector2 canvasPos) override;

  protected:
    virtual void OnDragDropStart();
    virtual void OnDragDropRelease(SceneObject* surface);

  private:
    bool pressed_ = false;
    bool dragging_ = false;
    double pressTime_ = 0;
    Vector3 startLocal_{0, 0, 0};
};

}  // namespace platform::ui
