/*
 * Works out a sprite's world size: 200 pixels at 100 per unit make 2.
 */
#include "platform/render/sprite.h"

namespace platform::render {

glm::vec2 Sprite::size() const {
    if (!def_.texture || def_.pixelsPerUnit <= 0) return glm::vec2(0);
    return glm::vec2(def_.texture->width(), def_.texture->height()) / def_.pixelsPerUnit;
}

}  // namespace platform::render
