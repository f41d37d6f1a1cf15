#pragma once
// Pulls its object's local position towards a target, covering the same share of the distance
// in equal times (the share per second grows with the strength), and switches itself off on
// arrival. Begin adds one to the object or retargets the one there.

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {
class SceneObject;
}

namespace game {

class SpringPosition : public platform::Component {
  public:
    // Closer than this (local units) counts as there.
    static constexpr float kArriveDistance = 0.01f;

    platform::Vector3 target{0, 0, 0};
    float strength = 10;
    bool ignoreTimeScale = false;

    static SpringPosition* Begin(platform::SceneObject& object, platform::Vector3 target,
                                 float strength);

    void Update() override;
};

}  // namespace game
