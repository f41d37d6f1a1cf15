#pragma once
// One painted UI sprite before it goes into the sprite atlas: its name, its pixels and, for
// sprites drawn nine-sliced, the width of the border that keeps its size (same on every side).
// A recipe is the same sprite before it is painted: its size is known without painting, so the
// atlas can hold it and the painting waits until something draws it.

#include <functional>
#include <string>

#include "assets/shape_painter.h"
#include "platform/render/image.h"

namespace assets {

struct UiSpriteArt {
    std::string name;
    platform::render::Image image;
    int sliceBorder = 0;  // 0: drawn whole (simple or filled)
};

struct UiSpriteRecipe {
    std::string name;
    int width = 0, height = 0;
    int sliceBorder = 0;
    std::function<void(ShapePainter&)> paint;  // on a canvas of width x height

    platform::render::Image PaintImage() const {
        ShapePainter p(width, height);
        paint(p);
        return p.Take();
    }
    UiSpriteArt Paint() const { return {name, PaintImage(), sliceBorder}; }
};

}  // namespace assets
