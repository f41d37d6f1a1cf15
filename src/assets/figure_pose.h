#pragma once
// Turns a runner model's animator state and time into limb motion: the run cycle (legs and arms
// swinging in opposition, knees folding on the forward swing, a bob and a shoulder twist), the
// crouched start, a relaxed wait, and the five idle variants that "RandomIdle" picks when a
// figure finishes. A state change cross-fades from the pose shown at that moment.
//
// The model's parts hang under pivots (hips, torso, head, shoulders, elbows, hips, knees) that
// this component turns in LateUpdate, after the animator has advanced. Posing only writes the
// pivots' local rotations (and the hips' height): no allocation, and figures that show the same
// pose in a frame (the runner and trainers running in step) share one evaluation of it.

#include <array>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace assets {

class FigurePose : public platform::Component {
  public:
    enum Joint : int {
        kHips,
        kTorso,
        kHead,
        kArmL,
        kArmR,
        kForearmL,
        kForearmR,
        kLegL,
        kLegR,
        kShinL,
        kShinR,
        kJointCount
    };
    // Angles in degrees per joint: x (pitch, positive swings a limb backwards and leans the torso
    // forward), y (yaw), z (roll, positive moves a hanging limb towards +x).
    struct Pose {
        std::array<float, kJointCount> pitch{};
        std::array<float, kJointCount> yaw{};
        std::array<float, kJointCount> roll{};
        float hipsLift = 0;  // metres above the rest height
    };

    platform::Ref<platform::Animator> animator;
    std::array<platform::Ref<platform::SceneObject>, kJointCount> joints;
    float hipsHeight = 0.95f;  // rest height of the hips pivot

    // The pose of the named state after `sec` seconds in it (`runSec`: time since running began).
    static Pose Evaluate(int32_t stateHash, float sec, float runSec);
    const Pose& current() const { return shown_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    // Writes one rotation per joint, and the hips' height.
    void Apply(const platform::Quaternion* rotation, float hipsLift);

    Pose shown_{};
    Pose from_{};
    int32_t state_ = 0;
    float blendSec_ = 1;
    float runSec_ = 0;
};

}  // namespace assets
