/*
 * Places a widget under a UI target at a given depth and fills its rectangle with one white quad,
 * which the base widget tints when drawing.
 */
#include "fx/ui_effect_emitter_widget.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"

namespace game {

void UIEffectEmitterWidget::SetDepth(platform::Transform* targetUiTf,
                                     platform::ui::Panel* parentPanel, int depth) {
    // Without a target the widget keeps its current parent and position, but still takes the panel
    // and depth.
    if (targetUiTf) {
        transform().SetParent(targetUiTf, false);
        transform().SetLocalPosition({0, 0, 0});
    }
    _parentPanel = parentPanel;
    _depth = depth;
    platform::ui::Widget::SetDepth(depth);
    MarkChanged();
}

void UIEffectEmitterWidget::OnFill(std::vector<platform::ui::UiVertex>& vertices,
                                   std::vector<int>& indices) {
    const platform::ui::Rect r = LocalRect();
    const platform::Color c{1, 1, 1, 1};  // the widget's colour and alpha tint it when drawn
    const platform::Vector2 bl{r.xMin(), r.yMin()}, tl{r.xMin(), r.yMax()}, tr{r.xMax(), r.yMax()},
        br{r.xMax(), r.yMin()};
    // Corners run clockwise from the bottom-left; the two triangles share the diagonal from bl to
    // tr.
    vertices = {{bl, c, {0, 0}}, {tl, c, {0, 1}}, {tr, c, {1, 1}}, {br, c, {1, 0}}};
    indices = {0, 1, 2, 0, 2, 3};
}

}  // namespace game
