#pragma once
// Constant spin about the object's z axis, `speed` degrees per fixed step. The angle grows
// without wrapping (`Rotataion`, spelled so).

#include "platform/scene/component.h"

namespace game {

class Rotate : public platform::Component {
  public:
    float speed = 0;
    float Rotataion = 0;

    void FixedUpdate() override;
};

}  // namespace game
