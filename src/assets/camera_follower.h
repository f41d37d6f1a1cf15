#pragma once
// Keeps a backdrop around the main camera: the distant view and the sky stay "at infinity", so
// the runner never reaches the mountains and the sun does not slide away in a long race.
// Runs in LateUpdate, after the scene has placed the runner (and the camera with it).

#include "platform/scene/component.h"

namespace assets {

class CameraFollower : public platform::Component {
  public:
    bool followHeight = false;  // else stays on the ground plane (y = groundY)
    bool followYaw = false;     // turn with the camera's heading (not its pitch)
    float groundY = 0;

    void LateUpdate() override;
};

}  // namespace assets
