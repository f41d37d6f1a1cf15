#pragma once
// Rows of a scroll view that are reused as it scrolls: the rows are the children of the
// content object this sits on, `itemSize` apart along the scroll axis. A row that leaves the
// view by more than half the rows' span jumps to the other end, gets the row number of its new
// place and is handed to onInitializeItem(row, wrapIndex = its slot in the row list,
// realIndex). Row numbers are position ÷ itemSize: vertical rows run 0, −1, −2, … downwards,
// horizontal ones 0, 1, 2, … to the right.
//
// Rows only move to numbers in [minIndex, maxIndex]; minIndex == maxIndex means no limit unless
// `limited` is set (a list of exactly one row), and minIndex > maxIndex allows none. The scroll
// view's bounds follow a bounded range.

#include <functional>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_element.h"

namespace platform::ui {

class ScrollView;

class RecycledList : public UiElement {
  public:
    std::function<void(SceneObject& row, int wrapIndex, int realIndex)> onInitializeItem;
    int minIndex = 0;
    int maxIndex = 0;
    bool limited = false;  // the range holds even when minIndex == maxIndex

    void SetMinIndex(int index) { minIndex = index; }
    void SetMaxIndex(int index) { maxIndex = index; }
    int itemSize() const { return itemSize_; }
    void SetItemSize(int size) { itemSize_ = size > 0 ? size : 1; }
    bool bounded() const { return limited || minIndex != maxIndex; }
    bool InRange(int realIndex) const {
        return !bounded() || (realIndex >= minIndex && realIndex <= maxIndex);
    }

    // Rows in their order on screen (top to bottom, or left to right), placed from row 0 on,
    // each initialised, then wrapped for the current scroll position.
    void SortBasedOnScrollMovement();
    // The same with the rows in name order.
    void SortAlphabetically();
    // Moves rows that left the view to the other end (also run every frame when the content
    // has moved).
    void WrapContent();

    // The rows in slot order (wrapIndex).
    std::vector<SceneObject*> rows() const;
    int RealIndexOf(const SceneObject& row) const;

    void Start() override;
    void Update() override;

  private:
    bool vertical() const;
    ScrollView* scrollView() const;
    void ResetRowPositions();
    void InitializeRow(SceneObject& row, int wrapIndex);

    int itemSize_ = 100;
    std::vector<Ref<SceneObject>> rows_;
    Vector3 lastContentPos_{0, 0, 0};
    bool sorted_ = false;
};

}  // namespace platform::ui
