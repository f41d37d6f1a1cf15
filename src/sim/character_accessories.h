#pragma once
// An optional add-on part of a character model. Plain data the game never reads; the runner is
// always shown without its accessories (Character::SetupAccesory).

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

namespace game {

class CharacterAccessories : public platform::Component {
  public:
    std::string accessoryName;
    int32_t cost = 0;
    int32_t premiumCost = 0;
    std::string accessoryIcon;  // sprite name
};

}  // namespace game
