/*
 * Reduces a base-stat record to one speed: the V entries of its three tables are multiplied,
 * narrowed to float and handed to the overload that stores the value.
 */
#include "sim/scene_module.h"

#include "data/base_stat.h"
#include "state/res_lookup.h"

namespace game {

void SceneModule::SetDefualtSpeed(const Res::BaseStat& baseStat) {
    SetDefualtSpeed(static_cast<float>(ResLookup::At(baseStat._baseBenefits, StatType::V) *
                                       ResLookup::At(baseStat._benefitFactors, StatType::V) *
                                       ResLookup::At(baseStat._benefitMultipliers, StatType::V)));
}

}  // namespace game
