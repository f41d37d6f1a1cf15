/*
 * Deactivates the scene object of each accessory still present, skipping empty references.
 */
#include "sim/character.h"

#include "platform/scene/scene_object.h"

namespace game {

void Character::SetupAccesory(int32_t) {
    for (const auto& acc : accessories)
        if (auto* a = acc.Get()) a->sceneObject().SetActive(false);
}

}  // namespace game
