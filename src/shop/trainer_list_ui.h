#pragma once
// One row of the trainer shop: icon, name, level (or the hire caption), what the trainer
// improves, the next cost and the hire / level-up button. The row asks InvenInfo for every
// figure and buys through it; the owning popup refreshes the other rows afterwards.

#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class SceneObject;
namespace ui {
class Button;
class Label;
class SpriteWidget;
}  // namespace ui
}  // namespace platform

namespace game {

class Popup;

class TrainerListUi : public platform::Component {
  public:
    // Fixed texts of the level label (not captions).
    static constexpr const char* kLevelFormat = "Level {0}";
    static constexpr const char* kMaxText = "MAX";

    void SetInfo(Popup* owner, int32_t listIdx, std::string id);
    void Refresh();
    // Bound to _nextCostBt: buy, refresh this row, let the popup refresh the others.
    void OnClickBt();

    int32_t ListIdx() const { return _listIdx; }
    const std::string& trainerId() const { return _id; }

    // The benefit text of a trainer: one caption line per stat it raises (recovery has no line
    // of its own: it grows with stamina), the experience line, then one line per cost-down.
    static std::string BenefitText(const std::string& trainerId);

    // Template wiring.
    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _currStatLb;
    platform::Ref<platform::ui::Label> _levelLb;
    platform::Ref<platform::ui::Label> _nextCostLb;
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    platform::Ref<platform::ui::SpriteWidget> _moneyIconSp;
    platform::Ref<platform::ui::Button> _nextCostBt;
    platform::Ref<platform::SceneObject> _upgradeLb;

  private:
    int32_t _listIdx = 0;
    std::string _id;
    platform::Ref<Popup> _owner;
};

}  // namespace game
