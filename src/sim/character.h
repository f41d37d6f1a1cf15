#pragma once
// The component on every character, trainer and racer model template: its animator, the object
// the dash trail copies its pose from, and its optional accessories.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "sim/character_accessories.h"

namespace game {

class Character : public platform::Component {
  public:
    std::string characterName;  // not read by the game (names come from the tables)
    int32_t cost = 0;           // not read by the game (prices come from the tables)
    int32_t premiumCost = 0;
    std::vector<platform::Ref<CharacterAccessories>> accessories;
    platform::Ref<platform::Animator> animator;  // may be null: the model then never animates
    // The object whose mesh renderers make up the body; the dash trail bakes its ghosts from it.
    platform::Ref<platform::SceneObject> _mesh;

    // The shirt's colour as the model paints it (alpha 0: the model did not say).
    glm::vec4 kitColor{0};

    // Hides every accessory; the argument selects nothing (spelled so on purpose).
    void SetupAccesory(int32_t accessory);
    // Paints the shirt in another colour: every vertex of this model's meshes that wears
    // kitColor takes `color` (the meshes are copied first: the template's stay as they are).
    void RecolourKit(const glm::vec4& color);
};

}  // namespace game
