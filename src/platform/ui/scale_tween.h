#pragma once
// Scales its object (local scale) from `from` to `to`.

#include "platform/scene/math_types.h"
#include "platform/ui/tween.h"

namespace platform::ui {

class ScaleTween : public Tween {
  public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};
    void SetFrom(Vector3 v) { from = v; }
    void SetTo(Vector3 v) { to = v; }

  protected:
    void Apply(float t) override;
};

}  // namespace platform::ui
