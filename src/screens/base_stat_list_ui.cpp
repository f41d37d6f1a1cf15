/*
 * Keeps one upgrade row in step with the inventory and buys the next level on a press. SetInfo
 * fixes which stat the row stands for, and Refresh rereads level, benefit, cost and balance and
 * redraws from them. The lock has no field of its own: Refresh writes it to the lock widget and
 * locked() reads it back from there.
 */
#include "screens/base_stat_list_ui.h"

#include <fmt/format.h>

#include "core/contents_util.h"
#include "core/game_mgr_util.h"
#include "data/arena_loader.h"
#include "data/resource_mgr.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/sprite_widget.h"
#include "services/sound_mgr.h"
#include "state/game_info.h"
#include "state/res_lookup.h"

namespace game {

using platform::NumberFormatter;

bool BaseStatListUi::SetInfo(MainPanelUi* owner, int32_t listIdx, const std::string& /*id*/,
                             double mpdLv) {
    _owner = owner;
    _listIdx = listIdx;
    _mpdLv = mpdLv;
    // The list index is the enum value itself, so the rows must follow the order of StatType.
    _statType = static_cast<StatType>(listIdx);
    if (auto* name = _nameLb.Get()) {
        const std::optional<std::string> capt = ContentsUtil::StatName(_statType);
        name->SetText(capt ? ResourceMgr::GetCapt(*capt) : std::string());
    }
    return Refresh();
}

bool BaseStatListUi::locked() const {
    const platform::ui::SpriteWidget* lock = _lockSp.Get();
    // A row without a lock widget counts as unlocked.
    return lock && lock->sceneObject().activeSelf();
}

bool BaseStatListUi::Refresh() {
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    if (auto* lv = _levelLb.Get())
        lv->SetText("X" + NumberFormatter::Format(inven.GetBaseStat(_statType), 0));

    // In the first arena the other stats wait until gold per distance has been upgraded once.
    const auto& arenaIds = ResLookup::Arenas().ids();
    const bool firstArena = !arenaIds.empty() && inven.CurrArena() == arenaIds.front();
    // The level is the one passed to the last SetInfo, and Refresh does not update it: at 1 the
    // other rows of the first arena are locked, and they open once SetInfo brings 2.
    const bool lock = firstArena && _statType != StatType::MPD && _mpdLv <= 1;
    if (auto* sp = _lockSp.Get()) sp->sceneObject().SetActive(lock);

    if (auto* cur = _currStatLb.Get()) {
        const double b = inven.GetBaseBenefit(true, _statType, true);
        // Below 1 the fraction matters, so 0.25 is printed as it is.
        cur->SetText(b < 1 ? fmt::format("{}", b) : NumberFormatter::Format(b, 0));
    }

    const double cost = inven.NextCost(_statType);
    const bool affordable = cost <= inven.Balance();
    if (auto* lb = _nextCostLb.Get()) lb->SetText(NumberFormatter::Format(cost, 0));
    // Follows the money alone; on a locked row OnClickBt turns the press away.
    if (auto* bt = _nextCostBt.Get()) bt->SetEnabled(affordable);
    if (auto* icon = _costIconSp.Get())
        icon->SetSpriteName(affordable ? "icon_gold" : "icon_gold_disabled");
    if (auto* marker = _upgradeLb.Get()) marker->SetActive(!lock && affordable);
    return affordable;
}

void BaseStatListUi::OnClickBt() {
    if (locked()) return;
    SoundMgr::PlayClickSound();
    if (auto* tw = _twScale.Get()) {
        // Rewound first, so a quick second press plays the tween from its start again.
        tw->ResetToBeginning();
        tw->PlayForward();
    }
    GameMgrUtil::gameInfo().invenInfo().BuyBaseStat(_statType);
    Refresh();
}

}  // namespace game
