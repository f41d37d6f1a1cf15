#pragma once
// A grid whose children sit edge to edge by their own sizes (the bounds of the widgets under
// each child, in the grid's units) instead of in equal cells: along x (Horizontal) or down y
// (Vertical), the first centred at half its size. CellSnap only snaps each child's position to
// the cell size. The grid's columns are the per-line limit: after that many children a new line
// starts one child height lower (or one child width to the right), and the running offset goes
// on from where the last line ended.
//
// With animateSmoothly the children spring to their places (ignoring the time scale) instead of
// jumping, unless one is already there and the grid starts at its top-left (not centred).

#include "fx/grid_arrangement.h"
#include "platform/scene/math_types.h"
#include "platform/ui/grid.h"

namespace platform {
class Transform;
}

namespace game {

class UIGridChildSize : public platform::ui::Grid {
  public:
    static constexpr float kSpringStrength = 15;

    GridArrangement arrangement = GridArrangement::Horizontal;
    bool animateSmoothly = false;

    void Reposition() override;

    // The bounds of the widgets under a child, in its parent's units (zero with none).
    static platform::Vector2 ChildSize(const platform::Transform& child);
};

}  // namespace game
