#pragma once
// A rim-light flash and a fade-out over every mesh renderer of a scene object and its
// descendants. A plain object: its owner calls Update() once per frame. Both animations take
// half a second; the hide callback is called once, when the fade reaches 0.
//
// Materials written: "_RimColor", "_RimPower" (1 down to 0) and "_Alpha" (1 down to 0), on each
// renderer's own material.

#include <vector>

#include "core/game_types.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform {
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class VisualShader {
  public:
    void SetOwner(platform::Transform& owner);
    void SetRimColor(const platform::Color& color);
    void Hide(VoidCallback cb);
    void Update();

    float power() const { return _power; }
    float alpha() const { return _alpha; }
    bool rimActive() const { return _activeRimPower; }
    bool hiding() const { return _activeHide; }
    size_t rendererCount() const { return _rendererList.size(); }

  private:
    template <class Fn>
    void ForEachMaterial(Fn&& fn);

    platform::Ref<platform::SceneObject> _owner;
    std::vector<platform::Ref<platform::MeshRenderer>> _rendererList;
    float _power = 0;
    float _alpha = 1;
    bool _activeRimPower = false;
    bool _activeHide = false;
    VoidCallback _cb;
};

}  // namespace game
