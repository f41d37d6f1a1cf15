#pragma once
// How a row of created items is laid out: along x, along y, or snapped to grid cells.

namespace game {

enum class GridArrangement { Horizontal, Vertical, CellSnap };

}  // namespace game
