/*
 * Each fixed step overwrites the whole rotation, discarding any x or y tilt.
 */
#include "sim/rotate.h"

#include "platform/scene/transform.h"

namespace game {

void Rotate::FixedUpdate() {
    Rotataion += speed;
    transform().SetRotation(platform::math::Euler(0, 0, Rotataion));
}

}  // namespace game
