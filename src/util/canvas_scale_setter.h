#pragma once
// On a UI root: on very tall screens (height more than 1.86 × the width) the canvas follows the
// window's width, so nothing is cut at the sides; on other screens the root keeps its scaling.
// Decided once, when the element starts.

#include "platform/scene/component.h"

namespace game {

class CanvasScaleSetter : public platform::Component {
  public:
    // Exact for whole pixels: a ratio of exactly 1.86 is not tall.
    static bool IsTallScreen(int width, int height);

    void Start() override;
};

}  // namespace game
