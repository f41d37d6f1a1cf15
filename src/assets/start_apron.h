#pragma once
// The ground behind the start. The track begins at the scene's origin, but the camera looks on
// from behind the runner, so before the first pieces have passed under it the bottom of the
// frame would show bare sky. The apron lies behind the origin in the theme's ground colour, stays
// put while its parent (the backdrop) follows the camera, and switches off for good once the
// camera is far enough along that the track's own pieces fill the view.

#include "platform/scene/component.h"

namespace assets {

class StartApron : public platform::Component {
  public:
    static constexpr float kRetireCameraZ = 30;

    void OnEnable() override { Place(); }
    void LateUpdate() override;
    bool retired() const { return retired_; }

  private:
    void Place();
    bool retired_ = false;
};

}  // namespace assets
