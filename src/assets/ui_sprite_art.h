#pragma once
// One painted UI sprite before it goes into the sprite atlas: its name, its pixels and, for
// sprites drawn nine-sliced, the width of the border that keeps its size (same on every side).

#include <string>

#include "platform/render/image.h"

namespace assets {

struct UiSpriteArt {
    std::string name;
    platform::render::Image image;
    int sliceBorder = 0;  // 0: drawn whole (simple or filled)
};

}  // namespace assets
