#pragma once
// Builds the object template of one runner model from its look: a low-poly figure of boxes and
// spheres on a pivot skeleton, with a `Character` component, an animator on the shared figure
// controller and the pose driver that moves the pivots.
//
//   <name>            Character, Animator, FigurePose
//   └ Mesh            the body (Character::_mesh, the dash trail's source)
//     └ Hips          pelvis; Torso (chest, Head, ArmL/ArmR > Forearm), LegL/LegR > Shin
//   accessories (cap, headband, visor) hang on the head with a CharacterAccessories each.

#include <memory>

#include "assets/figure_look.h"
#include "platform/scene/object_template.h"

namespace assets {

class FigureBuilder {
  public:
    static std::shared_ptr<platform::ObjectTemplate> Template(const FigureLook& look);
};

}  // namespace assets
