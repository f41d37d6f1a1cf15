/*
 * Draws one arena row from its table record and the player's inventory, and turns taps into buying
 * or equipping. Refresh works out locked, owned and in use anew from _id each time it runs, so a
 * change of _id or of the inventory shows only after another Refresh.
 */
#include "shop/arena_list_ui.h"

#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/resource_mgr.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"
#include "ui/popup.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using platform::NumberFormatter;

void ArenaListUi::SetInfo(Popup* owner, int32_t listIdx, std::string id) {
    _owner = owner;
    _listIdx = listIdx;
    _id = std::move(id);
    Refresh();
}

void ArenaListUi::Refresh() {
    const Res::Arena* arena = ResLookup::Arena(_id);
    if (!arena) return;
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();

    popup_widgets::SetText(_nameLb, ResourceMgr::GetCapt(arena->_name));
    if (platform::ui::SpriteWidget* icon = _iconSp.Get()) icon->SetSpriteName(arena->_iconName);
    popup_widgets::SetText(_unlockLvLb,
                           FormatText(kLevelFormat, NumberFormatter::Format(arena->_unlockLv, 0)));
    popup_widgets::SetText(_unlockConentsLb, std::string());

    // Locked overrides the other states. With _unlockLv 5, a player at level 4 gets the lock
    // display and no button or in-use mark, even for an owned arena; level 5 exactly unlocks it.
    const bool locked = inven.Level() < arena->_unlockLv;
    popup_widgets::SetActive(_levelUi, locked);
    const bool owned = inven.HasArena(_id);
    const bool inUse = inven.UsedArena(_id);
    popup_widgets::SetActive(_buyBt, !owned && !locked);
    popup_widgets::SetActive(_equipBt, owned && !locked && !inUse);
    popup_widgets::SetActive(_selectedSp, inUse && !locked);
    // The buy button is hidden on an owned row, so its price and icon may stay stale; they are set
    // again once the row shows an arena not owned.
    if (owned) return;

    popup_widgets::SetText(_buyCostLb, NumberFormatter::Format(arena->_unlockCost, 0));
    const bool affordable = inven.Balance() >= arena->_unlockCost;
    if (platform::ui::Button* bt = _buyBt.Get()) bt->SetEnabled(affordable);
    if (platform::ui::SpriteWidget* sp = _buyIconSp.Get())
        sp->SetSpriteName(affordable ? "icon_gold" : "icon_gold_disabled");
}

void ArenaListUi::OnClickBt() {
    const Res::Arena* arena = ResLookup::Arena(_id);
    InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    // The level is checked again at the tap, whatever state the button was drawn in.
    if (!arena || inven.Level() < arena->_unlockLv) return;
    inven.BuyArena(_id);
    Refresh();
}

void ArenaListUi::OnClickEquipBt() {
    GameMgrUtil::gameInfo().invenInfo().UseArena(_id);
    // Equipping also changes the row that was in use before, so the owner redraws the rows rather
    // than this one alone.
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(static_cast<int>(_listIdx));
}

}  // namespace game
