#pragma once
// A short jitter of a scene object's local position. A plain object: its owner calls Update()
// once per frame. The shake's time runs on the game clock (TimeMgr::DeltaTime), so it does
// not run out while the game is paused. Frames alternate: the first returns the object to its rest
// position, the second moves it by a random amount in one of eight directions, and so on;
// when the time is up it returns to rest (z 0).

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform {
class SceneObject;
}

namespace game {

class ObjectShaking {
  public:
    void Init(platform::SceneObject& owner);
    // power: the largest offset is power × 0.1 (in local units, exclusive); time in seconds.
    void SetShaking(int power, float time);
    void Update();

    bool shaking() const { return _shaking; }
    const platform::Vector2& restPosition() const { return _origPos; }

  private:
    platform::Ref<platform::SceneObject> _transform;
    platform::Vector2 _origPos{0, 0};
    int _shakingPower = 0;
    float _shakingTime = 0;
    bool _shaking = false;
    bool _shakingApply = false;  // whether this frame moves (alternates)
};

}  // namespace game
