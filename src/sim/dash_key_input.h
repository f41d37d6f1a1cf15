#pragma once
// Space or Enter starts a dash while the run plays, as a tap on the dash area does. Sits on the
// game scene's object (the scene adds it when it wakes).

#include "platform/scene/component.h"

namespace game {

class DashKeyInput : public platform::Component {
  public:
    void Update() override;
};

}  // namespace game
