/*
 * Fills one trainer row and handles its button. SetInfo binds the row to a trainer and writes the
 * icon and name, which do not depend on the level; Refresh then rereads level, cost and
 * affordability from InvenInfo, so it can run again after each purchase. A click buys, refreshes
 * this row and then tells the owning popup.
 */
#include "shop/trainer_list_ui.h"

#include "core/contents_util.h"
#include "core/game_mgr_util.h"
#include "data/resource_mgr.h"
#include "data/trainer.h"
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
namespace {

using platform::NumberFormatter;

void SetSprite(const platform::Ref<platform::ui::SpriteWidget>& sprite, std::string name) {
    if (platform::ui::SpriteWidget* sp = sprite.Get()) sp->SetSpriteName(std::move(name));
}

// The caption key is the stat's name plus "_g_n"; a stat without a name gives an empty string and
// no caption lookup.
std::string StatLine(StatType type) {
    const std::optional<std::string> name = ContentsUtil::StatName(type);
    return name ? FormatText(ResourceMgr::GetCapt(*name + "_g_n")) : std::string();
}

}  // namespace

// _id must be stored before the lookup and Refresh, which both read it; the parameter has been
// moved from and is not usable afterwards.
void TrainerListUi::SetInfo(Popup* owner, int32_t listIdx, std::string id) {
    _id = std::move(id);
    _owner = owner;
    _listIdx = listIdx;
    if (const Res::Trainer* tr = ResLookup::Trainer(_id)) {
        SetSprite(_iconSp, tr->_iconName);
        // Trainer names are written in the table as shown, in every language.
        popup_widgets::SetText(_nameLb, tr->_name);
    }
    Refresh();
}

std::string TrainerListUi::BenefitText(const std::string& trainerId) {
    const Res::Trainer* tr = ResLookup::Trainer(trainerId);
    if (!tr) return {};
    std::string s;
    const std::vector<StatType>& types = tr->_benefitTypes;
    for (size_t k = 0; k < types.size(); ++k) {
        const StatType t = types[k];
        if (t == StatType::RP) continue;
        s += StatLine(t);
        if (t != StatType::HP && k + 1 < types.size()) s += '\n';
    }
    // From here on a line break goes in front of each new line, and only when text already exists,
    // so a trainer with no stat lines does not start with an empty line.
    if (tr->_exp > 0) {
        if (!s.empty()) s += '\n';
        s += FormatText(ResourceMgr::GetCapt("exp_g_n"));
    }
    for (StatType t : tr->_costdownTypes) {
        if (!s.empty()) s += '\n';
        const std::optional<std::string> name = ContentsUtil::StatName(t);
        s += FormatText(ResourceMgr::GetCapt("costdown_g_n"),
                        name ? ResourceMgr::GetCapt(*name) : std::string());
    }
    return s;
}

void TrainerListUi::Refresh() {
    const Res::Trainer* tr = ResLookup::Trainer(_id);
    if (!tr) return;
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const double lv = inven.GetTrainerLv(_id);
    const double max = tr->_maxLv;
    // A negative _maxLv means no cap: with -1, level 50 is not maxed, while with 10, level 10 is.
    const bool maxed = max >= 0 && lv >= max;

    popup_widgets::SetActive(_nextCostBt, !maxed);
    if (maxed)
        popup_widgets::SetText(_levelLb, kMaxText);
    else if (lv <= 0)
        popup_widgets::SetText(_levelLb, ResourceMgr::GetCapt("employ"));
    else
        popup_widgets::SetText(_levelLb, FormatText(kLevelFormat, NumberFormatter::Format(lv, 0)));

    popup_widgets::SetText(_currStatLb, BenefitText(_id));

    const double cost = inven.NextTrainerCost(_id);
    popup_widgets::SetText(_nextCostLb, NumberFormatter::Format(cost, 0));

    // The button follows the trainer's own wallet (BuyTrainer charges a gold trainer in gold and a
    // gem trainer in gems): it is enabled exactly when pressing it buys.
    const bool enabled = inven.CanBuyTrainer(_id);
    if (platform::ui::Button* bt = _nextCostBt.Get()) bt->SetEnabled(enabled);
    popup_widgets::SetActive(_upgradeLb, enabled);

    // Any currency other than gold takes the ticket icon; a gem trainer that cannot be bought now
    // gets "icon_ticket_disabled".
    std::string icon = tr->_buyType == MoneyType::Gold ? "icon_gold" : "icon_ticket";
    if (!enabled) icon += "_disabled";
    SetSprite(_moneyIconSp, std::move(icon));
}

// The row index passed to the owner lets the popup skip this row, which has just refreshed itself.
void TrainerListUi::OnClickBt() {
    GameMgrUtil::gameInfo().invenInfo().BuyTrainer(_id);
    Refresh();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(static_cast<int>(_listIdx));
}

}  // namespace game
