#pragma once
// Upgrade curves of the five base stats. Every list is stat-indexed (StatType order) and holds at
// least five entries: a record with a shorter list does not load (the load fails, naming the
// record and the key), so the formulas always find the entry of every stat.

#include <vector>

#include "data/data.h"

namespace game::Res {

class BaseStat final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    std::vector<double> _baseBenefits;        // benefit at level 1, as the interface shows it
    std::vector<double> _benefitFactors;      // applied in play only
    std::vector<double> _benefitMultipliers;  // growth per level
    std::vector<double> _baseCosts;           // key "baseCost"
    std::vector<double> _costMultipliers;     // key "costMultiplier": cost exponent
    double _exp = 0;                          // experience scale
    double _racePrice = 0;                    // gem scale of race prizes and level-up gems
};

}  // namespace game::Res
