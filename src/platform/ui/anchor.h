#pragma once
// Pins its object to a side or corner of the canvas, or of the whole window (reaching into the
// letterbox bars), kept clear of the screen's safe area, plus an offset in canvas units. Placed
// every frame, so it follows window resizes.

#include "platform/scene/math_types.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

enum class AnchorSide { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Anchor : public UiElement {
public:
    AnchorSide side = AnchorSide::Center;
    Vector2 offset{0, 0};
    bool toWindow = false;

    // The anchored point on the canvas (before the offset).
    Vector2 AnchorPoint() const;
    void Reposition();

    void Update() override { Reposition(); }
};

}  // namespace platform::ui
