#pragma once
// One ghost of the motion trail. When its object becomes active it bakes the current pose of
// SkinMesh into its own mesh (made on first use and reused), shows it through the object's
// MeshRenderer, and steps the material float ValueName from 0 by ValueDetail every
// ValueTimeDelay seconds; once the value reaches 1.1 the ghost deactivates itself, free for
// reuse. With the defaults that is eleven steps (0, 0.1, ..., 1.0) and 1.1 seconds.

#include "platform/scene/live_counted.h"
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace platform {
class SceneObject;
namespace render {
class Mesh;
}
}  // namespace platform

namespace game {

class MotionTrailRenderer : public platform::Component, public platform::LiveCounted<MotionTrailRenderer> {
public:
    static constexpr float kFadeEnd = 1.1f;

    platform::Ref<platform::SceneObject> SkinMesh;
    std::string ValueName;
    float ValueDetail = 0.1f;
    float ValueTimeDelay = 0.1f;

    void OnEnable() override;

    // The value the fade last wrote (tests).
    float fadeValue() const { return fadeValue_; }
    const platform::render::Mesh* bakedMesh() const { return baked_.get(); }

private:
    platform::Routine Fade();

    std::shared_ptr<platform::render::Mesh> baked_;
    float fadeValue_ = 0;
};

}  // namespace game
