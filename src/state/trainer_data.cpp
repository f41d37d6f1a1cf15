/*
 * Derives a trainer's price and effects from its saved level and the table record found by _id;
 * each effect is zero while the trainer is not hired or its record is missing.
 */
#include "state/trainer_data.h"

#include <algorithm>
#include <cmath>

#include "data/trainer.h"
#include "state/res_lookup.h"

namespace game {
namespace {

// Position of `type` in a trainer's stat list, or -1.
template <class List>
std::ptrdiff_t IndexOf(const List& list, StatType type) {
    auto it = std::find(list.begin(), list.end(), type);
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

double TrainerData::NextCost() const {
    const Res::Trainer* tr = ResLookup::Trainer(_id);
    if (!tr) return HUGE_VAL;
    if (_level <= 0) return tr->_buyCost;
    // With _cost 100, _costMultiplier 1.5 and level 4 this is 100 × 4^1.5 = 800; at level 1 it is
    // _cost itself.
    return tr->_cost * std::pow(_level, tr->_costMultiplier);
}

double TrainerData::GetBenefit(StatType type) const {
    if (_level <= 0) return 0;
    const Res::Trainer* tr = ResLookup::Trainer(_id);
    if (!tr) return 0;
    const std::ptrdiff_t i = IndexOf(tr->_benefitTypes, type);
    // Types and benefits pair up by position, so a type beyond the end of _benefits gives nothing.
    if (i < 0 || static_cast<size_t>(i) >= tr->_benefits.size()) return 0;
    // Level 1 gives the plain benefit; 10 with a multiplier of 0.5 at level 3 gives 10 × (2 × 0.5
    // + 1) = 20.
    return tr->_benefits[i] * ((_level - 1) * tr->_benefitMultiplier + 1);
}

double TrainerData::GetExpAmount() const {
    if (_level <= 0) return 0;
    const Res::Trainer* tr = ResLookup::Trainer(_id);
    return tr ? tr->_exp * _level : 0;
}

double TrainerData::GetCostdown(StatType type) const {
    if (_level <= 0) return 0;
    const Res::Trainer* tr = ResLookup::Trainer(_id);
    if (!tr) return 0;
    const std::ptrdiff_t i = IndexOf(tr->_costdownTypes, type);
    // A cost-down type without its percentage (a short list) lowers nothing.
    if (i < 0 || static_cast<size_t>(i) >= tr->_costdowns.size()) return 0;
    // In proportion to the level: 2 becomes 6 at level 3.
    return tr->_costdowns[i] * _level;
}

}  // namespace game
