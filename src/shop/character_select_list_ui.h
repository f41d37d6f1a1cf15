#pragma once
// One row of the character collection: the runner's portrait, name, earnings bonus and gem
// price, with a buy button (not owned), an equip button (owned, not in use) or the in-use mark.
// The row rereads ownership and the gem balance on every Refresh, so the owning popup only has
// to refresh its rows after anything changed.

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

namespace Res {
class Character;
}

class CharacterSelectListUi : public platform::Component {
  public:
    // The bonus line's caption ("... +{0}%"), in the player's language.
    static constexpr const char* kDescCaption = "character_mpd_bonus";
    static constexpr const char* kBuyIcon = "icon_ticket";
    static constexpr const char* kBuyIconDisabled = "icon_ticket_disabled";

    void SetInfo(Popup* owner, int32_t listIdx, std::string id, bool isBlock);
    void Refresh();
    void OnClickBuyBt();
    void OnClickEquipBt();

    int32_t ListIdx() const { return _listIdx; }
    const std::string& characterId() const { return _id; }
    bool isBlock() const { return _isBlock; }

    // Template bindings.
    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _descLb;
    platform::Ref<platform::ui::Label> _buyCostLb;
    platform::Ref<platform::ui::Label> _buyLb;     // template caption, not written
    platform::Ref<platform::ui::Label> _boughtLb;  // template caption, not written
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    platform::Ref<platform::ui::SpriteWidget> _buyIconSp;
    platform::Ref<platform::SceneObject> _selectedSp;
    platform::Ref<platform::ui::Button> _buyBt;
    platform::Ref<platform::ui::Button> _equipBt;

  private:
    friend class CharacterInfoPopup;  // fills the row's fields directly, as SetInfo does

    // The record of _id, or null (logged) when the table has no such character.
    const Res::Character* Record() const;

    int32_t _listIdx = 0;
    std::string _id;
    bool _isBlock = false;  // set on tab 0; nothing reads it
    platform::Ref<Popup> _owner;
};

}  // namespace game
