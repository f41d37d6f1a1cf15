#pragma once
// One row of the arena shop: name, icon and unlock level, and by the player's level and
// ownership the lock display, the buy button (unlock cost in gold), the equip button or the
// in-use mark. Buying or equipping makes the arena the one in use, which reloads the scene.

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

class ArenaListUi : public platform::Component {
  public:
    static constexpr const char* kLevelFormat = "Level {0}";

    void SetInfo(Popup* owner, int32_t listIdx, std::string id);
    void Refresh();
    // Bound to _buyBt.
    void OnClickBt();
    // Bound to _equipBt.
    void OnClickEquipBt();

    int32_t listIdx() const { return _listIdx; }
    const std::string& arenaId() const { return _id; }

    // Template wiring.
    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _unlockConentsLb;
    platform::Ref<platform::ui::Label> _buyCostLb;
    platform::Ref<platform::ui::Label> _unlockLvLb;
    platform::Ref<platform::ui::Label> _equipLb;
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    platform::Ref<platform::ui::SpriteWidget> _buyIconSp;
    platform::Ref<platform::ui::Button> _buyBt;
    platform::Ref<platform::ui::Button> _equipBt;
    platform::Ref<platform::SceneObject> _levelUi;
    platform::Ref<platform::SceneObject> _selectedSp;

  private:
    friend class ArenaPopup;  // the popup fills the three fields itself, as SetInfo does

    int32_t _listIdx = 0;
    std::string _id;
    platform::Ref<Popup> _owner;
};

}  // namespace game
