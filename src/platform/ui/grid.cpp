/*
 * Counts the active children first, as the centring needs the number of rows, then places them;
 * inactive ones take no cell and aren't moved.
 */
#include "platform/ui/grid.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace platform::ui {

void Grid::Reposition() {
    const auto& children = transform().children();
    int count = 0;
    for (Transform* c : children)
        if (c->sceneObject().activeSelf()) ++count;
    if (count == 0) return;
    const int cols = columns_ > 0 ? columns_ : count;
    const int rows = (count + cols - 1) / cols;
    Vector2 origin{0, 0};
    if (centred_) {
        const int usedCols = std::min(cols, count);
        // Five children in 3 columns of 100-unit cells make 2 rows and start at (-100, 50); the
        // fourth goes to (-100, -50).
        origin = {-(usedCols - 1) * cellSize_.x * 0.5f, (rows - 1) * cellSize_.y * 0.5f};
    }
    int i = 0;
    for (Transform* c : children) {
        if (!c->sceneObject().activeSelf()) continue;
        const int col = i % cols, row = i / cols;
        const float z = c->localPosition().z;
        c->SetLocalPosition({origin.x + col * cellSize_.x, origin.y - row * cellSize_.y, z});
        ++i;
    }
}

}  // namespace platform::ui
