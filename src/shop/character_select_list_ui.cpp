/*
 * Draws one character row and carries out its buy and equip taps. Each Refresh and each tap looks
 * the record up afresh by _id, then asks the game state about it by the record's _resIdx. After a
 * successful change the row notifies its owner, which redraws the visible rows, this one among
 * them.
 */
#include "shop/character_select_list_ui.h"

#include <utility>

#include "core/game_mgr_util.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/resource_mgr.h"
#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "services/sound_mgr.h"
#include "state/game_info.h"
#include "ui/popup.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

void CharacterSelectListUi::SetInfo(Popup* owner, int32_t listIdx, std::string id, bool isBlock) {
    _owner = owner;
    _listIdx = listIdx;
    _id = std::move(id);
    _isBlock = isBlock;
    Refresh();
}

// Gives null, with a warning in the log, when there is no resource manager or the table lacks _id.
// Callers then stop, so Refresh leaves the row showing what it had.
const Res::Character* CharacterSelectListUi::Record() const {
    ResourceMgr* res = ResourceMgr::Instance();
    const Res::Character* record = res ? res->characterLoader().GetData(_id) : nullptr;
    if (!record) platform::Debug::LogWarning("shop: no character '" + _id + "' in the table");
    return record;
}

void CharacterSelectListUi::Refresh() {
    const Res::Character* record = Record();
    if (!record) return;
    if (platform::ui::SpriteWidget* icon = _iconSp.Get()) icon->SetSpriteName(record->_iconName);
    popup_widgets::SetText(_nameLb, record->_name);
    popup_widgets::SetText(_descLb,
                           FormatText(ResourceMgr::GetCapt(kDescCaption), record->_mpdPercent));
    popup_widgets::SetText(_buyCostLb, platform::NumberFormatter::Format(record->_cost));

    GameInfo& info = GameMgrUtil::gameInfo();
    const bool owned = info.storeInfo().ExistCharacter(record->_resIdx);
    const bool inUse = info.storeInfo().UsedCharacter(record->_resIdx);
    // An owned character shows either the in-use mark or the equip button, never both; one not
    // owned shows the buy button.
    popup_widgets::SetActive(_selectedSp, inUse);
    popup_widgets::SetActive(_equipBt, owned && !inUse);
    popup_widgets::SetActive(_buyBt, !owned);

    // Having exactly the price is enough: at a cost of 100, 100 gems enable the button, while 99
    // disable it and grey the choice through the other gem sprite.
    const bool canBuy = !owned && info.invenInfo().Gem() >= record->_cost;
    if (platform::ui::Button* bt = _buyBt.Get()) bt->SetEnabled(canBuy);
    if (platform::ui::SpriteWidget* gem = _buyIconSp.Get())
        gem->SetSpriteName(canBuy ? kBuyIcon : kBuyIconDisabled);
}

void CharacterSelectListUi::OnClickBuyBt() {
    SoundMgr::PlayClickSound();
    const Res::Character* record = Record();
    if (!record) return;
    // The button shows only for a character not owned yet, and each tap finds its target again,
    // so a character is never paid for twice.
    if (!GameMgrUtil::gameInfo().BuyCharacter(record->_resIdx, *record)) return;
    // Reached only when the purchase went through. Passing the scene object picks the OnSelectItem
    // overload that CharacterInfoPopup overrides to redraw its rows.
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(&sceneObject());
}

void CharacterSelectListUi::OnClickEquipBt() {
    SoundMgr::PlayClickSound();
    const Res::Character* record = Record();
    if (!record) return;
    // The switch comes before the owner is told, so the redraw already sees the new character in
    // use and the former one loses its mark.
    GameMgrUtil::gameInfo().storeInfo().UseCharacter(record->_resIdx);
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(&sceneObject());
}

}  // namespace game
