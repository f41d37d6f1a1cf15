/*
 * Turns an arena's stat levels into benefit, experience and upgrade price. Each formula finds the
 * arena's curve record by id and combines that stat's entries with its level: benefit and
 * experience grow linearly, price grows as a power. An arena without a record yields nothing and
 * cannot be upgraded.
 */
#include "state/stat_data.h"

#include <cmath>

#include "data/base_stat.h"
#include "state/res_lookup.h"

namespace game {
namespace {

constexpr StatType kAllStats[] = {StatType::MPD, StatType::TAPV, StatType::V, StatType::HP,
                                  StatType::RP};

// Level growth of a benefit: 1 at level 1, then `multiplier` more per level.
double Growth(double level, double multiplier) {
    // With multiplier 0.5, level 3 gives (3 - 1) * 0.5 + 1 = 2. A stat missing from the map counts
    // as level 0 and gives 0.5, below the level 1 value.
    return (level - 1) * multiplier + 1;
}

}  // namespace

void StatData::Reset() {
    for (StatType type : kAllStats) _stats[type] = 1;
}

double StatData::GetLevel(StatType type) const {
    auto it = _stats.find(type);
    return it == _stats.end() ? 0.0 : it->second;
}

void StatData::AddLevel(StatType type, double amount) {
    // A stat the map lacks is created at 0 first, so the result is then just `amount`.
    _stats[type] += amount;
}

double StatData::GetBenefit(StatType type, const std::string& arenaId, bool isUi) const {
    const Res::BaseStat* bs = ResLookup::BaseStatOf(arenaId);
    if (!bs) return 0;
    double b = ResLookup::At(bs->_baseBenefits, type);
    if (!isUi) b *= ResLookup::At(bs->_benefitFactors, type);
    return b * Growth(GetLevel(type), ResLookup::At(bs->_benefitMultipliers, type));
}

double StatData::GetExp(const std::string& arenaId) const {
    const Res::BaseStat* bs = ResLookup::BaseStatOf(arenaId);
    if (!bs) return 0;
    return bs->_exp * ResLookup::At(bs->_benefitFactors, StatType::MPD) *
           Growth(GetLevel(StatType::MPD), ResLookup::At(bs->_benefitMultipliers, StatType::MPD));
}

double StatData::NextCost(StatType type, const std::string& arenaId) const {
    const Res::BaseStat* bs = ResLookup::BaseStatOf(arenaId);
    // Infinite rather than 0, so a missing record never reads as a free upgrade.
    if (!bs) return HUGE_VAL;
    // Level 1 costs exactly the base, whatever the exponent; base 10 with exponent 2 costs 90 at
    // level 3.
    return ResLookup::At(bs->_baseCosts, type) *
           std::pow(GetLevel(type), ResLookup::At(bs->_costMultipliers, type));
}

}  // namespace game
