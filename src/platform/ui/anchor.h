#pragma once
// Pins its object to a side or corner of the canvas, or of the whole window (reaching into the
// letterbox bars), kept clear of the screen's safe area, plus an offset in canvas units and one
// in window pixels (y up; converted at the root's current scale). Placed every frame, so it
// follows window resizes. Code that moves the element by the insets itself turns the safe-area
// clearance off, or the element would move twice.

#include "platform/scene/math_types.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

enum class AnchorSide {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Anchor : public UiElement {
  public:
    AnchorSide side = AnchorSide::Center;
    Vector2 offset{0, 0};
    Vector2 pixelOffset{0, 0};
    bool toWindow = false;
    bool keepClearOfSafeArea = true;

    // The anchored point on the canvas (before the offsets).
    Vector2 AnchorPoint() const;
    void Reposition();

    void Update() override { Reposition(); }
};

}  // namespace platform::ui
