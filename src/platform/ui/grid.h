#pragma once
// Lays out its active children in cells, in child order: left to right from the object's origin,
// then down a row (y decreasing) every `columns` children; columns 0 puts them all in one row.
// Lays out at Start and on Reposition(), which a grid of another layout replaces.

#include "platform/scene/math_types.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class Grid : public UiElement {
  public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    int columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    // Centre the block of cells on the object instead of starting at its origin.
    void SetCentred(bool centred) { centred_ = centred; }
    bool centred() const { return centred_; }

    virtual void Reposition();

    void Start() override { Reposition(); }

  private:
    Vector2 cellSize_{100, 100};
    int columns_ = 0;
    bool centred_ = false;
};

}  // namespace platform::ui
