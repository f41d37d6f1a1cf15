/*
 * Works out a widget's length, pivot and half-row offset once, at start, from a list's index range
 * and row size. Only the dimension along the scroll view's movement changes; the other keeps the
 * widget's own value.
 */
#include "fx/ui_scroll_bounds.h"

#include <cstdlib>

#include "platform/scene/scene_object.h"
#include "platform/ui/widget.h"

namespace game {

void UIScrollBounds::Start() {
    auto* widget = GetComponent<platform::ui::Widget>();
    if (!widget) widget = sceneObject().AddComponent<platform::ui::Widget>();
    const platform::ui::RecycledList* list = wrapContent.Get();
    const platform::ui::ScrollView* view = scrollView.Get();
    if (!list || !view) return;
    // A non-zero minIndex takes precedence, so a range of -9 to 0 gives -9.
    const int a = list->minIndex != 0 ? list->minIndex : list->maxIndex;
    const int itemSize = list->itemSize();
    platform::Vector2 size = widget->size();
    if (view->movement() == platform::ui::ScrollMovement::Vertical) {
        if (list->maxIndex <= 0) {
            // Index 0 is a row too, hence the + 1: -9 to 0 with rows of 100 gives 100 × 10 = 1000.
            size.y = static_cast<float>(itemSize * (std::abs(a) + 1));
            widget->SetPivot({0.5f, 1});
        } else {
            int height = itemSize * std::abs(a);
            if (height > 0) height -= itemSize / 2;
            size.y = static_cast<float>(height);
            widget->SetPivot({0.5f, 0});
        }
        transform().SetLocalPosition({0, static_cast<float>(itemSize) * 0.5f, 0});
    } else {
        size.x = static_cast<float>(itemSize * std::abs(a) - itemSize / 2);
        widget->SetPivot({0, 0.5f});
        transform().SetLocalPosition({-static_cast<float>(itemSize) * 0.5f, 0, 0});
    }
    widget->SetSize(size);
}

}  // namespace game
