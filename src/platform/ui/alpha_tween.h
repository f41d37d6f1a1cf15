#pragma once
// Fades from `from` to `to`: the Panel on its object when there is one (the whole group fades),
// else the first Widget on it.

#include "platform/ui/tween.h"

namespace platform::ui {

class AlphaTween : public Tween {
  public:
    float from = 1, to = 1;
    void SetFrom(float v) { from = v; }
    void SetTo(float v) { to = v; }

  protected:
    void Apply(float t) override;
};

}  // namespace platform::ui
