#pragma once
// The anchor under which a figure's model hangs. Collision, sliding, invincibility and the
// pickup magnet of the runner have no part in this game, so Init has nothing to do.

#include "platform/scene/component.h"

namespace game {

class CharacterCollider : public platform::Component {
  public:
    void Init() {}
};

}  // namespace game
