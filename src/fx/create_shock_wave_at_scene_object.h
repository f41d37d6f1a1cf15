#pragma once
// Pulls a shock wave onto its own scene object every 3 seconds (the first after 0.5 s): a
// contracting wave that follows the object.

#include "platform/scene/component.h"

namespace game {

class CreateShockWave_AtSceneObject : public platform::Component {
  public:
    static constexpr float kFirstDelaySec = 0.5f;
    static constexpr float kIntervalSec = 3.0f;

    void Start() override;
    void CreateShockWave();
};

}  // namespace game
