#pragma once
// A one-shot animated effect that removes itself: once its animator has left the state "Play",
// the object is destroyed. An object without an animator stays.

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class Animator;
}

namespace game {

class Effect : public platform::Component {
  public:
    void Start() override;
    void Update() override;

  private:
    platform::Ref<platform::Animator> _ani;
};

}  // namespace game
