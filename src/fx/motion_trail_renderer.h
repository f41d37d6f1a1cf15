#pragma once
// One ghost of the motion trail. When its object becomes active it bakes the current pose of
// SkinMesh into its own mesh (made on first use and reused), shows it through the object's
// MeshRenderer, and steps the material float ValueName from 0 by ValueDetail every
// ValueTimeDelay seconds; once the value reaches 1.1 the ghost deactivates itself, free for
// reuse. With the defaults that is eleven steps (0, 0.1, ..., 1.0) and 1.1 seconds.
//
// A ghost left behind a runner that moves on lies between the camera and the runner; as the
// camera closes in on it, it would fill the picture with a large see-through copy. So a ghost
// nearer the main camera than its runner fades with that lead (fully gone kNearFadeDepth
// nearer), on top of its own fade; one beside the runner is left as it is.

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/live_counted.h"

namespace platform {
class SceneObject;
namespace render {
class Mesh;
}
}  // namespace platform

namespace game {

class MotionTrailRenderer : public platform::Component,
                            public platform::LiveCounted<MotionTrailRenderer> {
  public:
    static constexpr float kFadeEnd = 1.1f;
    // How much nearer the camera than the runner (along the camera's view) a ghost is gone.
    static constexpr float kNearFadeDepth = 1.2f;

    platform::Ref<platform::SceneObject> SkinMesh;
    std::string ValueName;
    float ValueDetail = 0.1f;
    float ValueTimeDelay = 0.1f;

    void OnEnable() override;
    // Adds the fade by nearness to the step's value each frame.
    void LateUpdate() override;

    // The value of the ghost's own fade step (tests).
    float fadeValue() const { return fadeValue_; }
    // What the material shows now: the step's value, raised while the ghost is nearer the
    // camera than its runner (tests).
    float shownFade() const { return shownFade_; }
    const platform::render::Mesh* bakedMesh() const { return baked_.get(); }

  private:
    platform::Routine Fade();

    // How far the nearness alone fades the ghost (0..1), from the main camera's view.
    float NearFade() const;

    std::shared_ptr<platform::render::Mesh> baked_;
    float fadeValue_ = 0;
    float shownFade_ = 0;
};

}  // namespace game
