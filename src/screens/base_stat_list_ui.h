#pragma once
// One base-stat upgrade row of the lobby: the stat's name, icon, level and current benefit, the
// price of its next level on a buy button, a marker while an upgrade is possible, and a lock
// over the row in the first arena until gold per distance has been upgraded once.

#include <string>

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class Button;
class Label;
class ScaleTween;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class MainPanelUi;

class BaseStatListUi : public platform::Component {
  public:
    // Widgets, set in the template.
    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _currStatLb;
    platform::Ref<platform::ui::Label> _levelLb;
    platform::Ref<platform::ui::Label> _nextCostLb;
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    platform::Ref<platform::ui::SpriteWidget> _lockSp;
    platform::Ref<platform::ui::SpriteWidget> _costIconSp;
    platform::Ref<platform::ui::Button> _nextCostBt;
    platform::Ref<platform::SceneObject> _upgradeLb;
    platform::Ref<platform::ui::ScaleTween> _twScale;

    // Fills the row for stat `listIdx` of the base-stat record `id`; true when the next level
    // is affordable (locked or not).
    bool SetInfo(MainPanelUi* owner, int32_t listIdx, const std::string& id, double mpdLv);
    bool Refresh();
    // The buy button: nothing while locked.
    void OnClickBt();

    StatType statType() const { return _statType; }
    bool locked() const;

  private:
    int32_t _listIdx = 0;
    double _mpdLv = 0;
    MainPanelUi* _owner = nullptr;
    StatType _statType = StatType::MPD;
};

}  // namespace game
