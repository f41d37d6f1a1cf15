#pragma once
// Moves its object's local position from `from` to `to`.

#include "platform/scene/math_types.h"
#include "platform/ui/tween.h"

namespace platform::ui {

class PositionTween : public Tween {
  public:
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    void SetFrom(Vector3 v) { from = v; }
    void SetTo(Vector3 v) { to = v; }

  protected:
    void Apply(float t) override;
};

}  // namespace platform::ui
