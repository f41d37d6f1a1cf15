#pragma once
// Lets a particle effect take part in UI depth sorting: a widget that hangs under a UI target,
// takes a depth in the target's panel and draws one quad over its rectangle in its colour
// (texture coordinates 0..1 from the bottom-left). With its default zero size it draws nothing
// and only holds the place in the order.

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "platform/ui/custom_geometry_widget.h"
#include "platform/ui/panel.h"

namespace platform {
class Transform;
}

namespace game {

class UIEffectEmitterWidget : public platform::ui::CustomGeometryWidget {
  public:
    platform::Vector3 _scale{1, 1, 1};

    using platform::ui::Widget::SetDepth;
    // Becomes the target's child at its origin (when given) and draws at `depth` in `parentPanel`.
    void SetDepth(platform::Transform* targetUiTf, platform::ui::Panel* parentPanel, int depth);
    platform::ui::Panel* parentPanel() const { return _parentPanel.Get(); }

  protected:
    void OnFill(std::vector<platform::ui::UiVertex>& vertices, std::vector<int>& indices) override;

  private:
    int _depth = 1;
    platform::Ref<platform::ui::Panel> _parentPanel;
};

}  // namespace game
