#pragma once
// The runner's after-image trail. At a fixed interval a frozen copy of the runner's current pose
// appears where the runner is and fades out (MotionTrailRenderer).
//
// Set-up: the component sits on the trail object. Child 0 is the ghost template and stays
// inactive; every other child is a ghost (an object with a MeshRenderer and a
// MotionTrailRenderer). At least one ghost besides the template must exist. Enabling the
// component starts the emission (when TargetSkinMesh and ValueName are set); disabling it stops
// the emission, while ghosts already shown finish their fade. End a dash by disabling the
// component: deactivating the trail object would hide the ghosts on screen at once.
// ValueName for the "Custom/Ghost" shader is "_Fade"; the colours are "_Color" and "_Color2".
//
// Pool: each tick uses the first inactive ghost; when every ghost is busy the pool grows by one
// copy of the template (its MeshRenderer and MotionTrailRenderer, material included).

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace game {

class MotionTrail : public platform::Component {
  public:
    // The runner's mesh object: every MeshRenderer under it makes up the pose that is copied.
    platform::Ref<platform::SceneObject> TargetSkinMesh;
    float ExportSpeedDelay = 0.1f;  // seconds between two ghosts
    bool UseLifeTime = false;       // stop emitting after EffectLifeTime
    float EffectLifeTime = 3.0f;    // seconds of emission when UseLifeTime
    std::string ValueName;          // material float that fades a ghost (0 shown .. 1 gone)
    float ValueTimeDelay = 0.1f;    // seconds between two fade steps
    float ValueDetail = 0.1f;       // fade step size
    // Whether the last emission tick activated a ghost.
    bool NeedObject = false;

    // Sets colour parameter `id` on every ghost's material (the template's included, so ghosts
    // added later carry it too).
    void SetColor(const std::string& id, const platform::Color& color);
    // One emission attempt on ghost index ArrayNum; true when it activated that ghost.
    bool CreateTrailMotion(int ArrayNum);

    void OnEnable() override;

    // Ghost objects besides the template (for tests and the debug overlay).
    size_t ghostCount() const;
    size_t activeGhostCount() const;

  private:
    platform::Routine Emit();
    platform::Routine LifeTime();
    void GatherMaterials();
    void AddGhostCopy();

    // The renderers whose own materials the colours go to: the first renderer of each child,
    // template first. Held by handle; each renderer's material() is its own instance.
    std::vector<platform::Ref<platform::MeshRenderer>> _mats;
};

}  // namespace game
