#pragma once
// The component of the first scene: it creates the game manager and hands start-up to it.

#include "platform/scene/component.h"

namespace game {

class PreGameScene : public platform::Component {
  public:
    void Awake() override;
};

}  // namespace game
