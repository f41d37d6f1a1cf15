#pragma once
// A camera placement authored on the game scene: the main camera's local position and its local
// rotation as Euler angles in degrees. (The type name is spelled so on purpose.)

#include "platform/scene/math_types.h"

namespace game {

struct CamTransfom {
    platform::Vector3 _pos{0, 0, 0};
    platform::Vector3 _rot{0, 0, 0};

    // Puts the main camera (platform::Camera::main()) here; nothing when there is no camera.
    void Apply() const;
};

}  // namespace game
