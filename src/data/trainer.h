#pragma once
// A hireable trainer: flat stat benefits growing with its level, experience, cost-downs.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "data/data.h"

namespace game::Res {

class Trainer final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    // Aligned lists: one entry per stat key (mpd, tapV, v, hp, rp) whose value is above 0.
    std::vector<StatType> _benefitTypes;
    std::vector<double> _benefits;
    double _benefitMultiplier = 0;
    double _exp = 0;        // experience per trainer level
    int32_t _category = 0;  // trainer shop tab
    int32_t _maxLv = 0;     // negative: no limit
    // Recognised cost-down stats ("mpd", "tapv", "v", "hp"; anything else is skipped) and the
    // percent per level of the n-th recognised one.
    std::vector<StatType> _costdownTypes;
    std::vector<double> _costdowns;
    MoneyType _buyType = MoneyType::Gold;
    double _buyCost = 0;  // hiring price
    double _cost = 0;     // later levels: cost * level ^ costMultiplier
    double _costMultiplier = 0;
    std::string _name;  // shown as written, not a caption id
    std::string _iconName;
    std::string _pfPath;  // template of the trainer's runner

    // "gold" and "gem", compared exactly; anything else is gold.
    static MoneyType ConvertBuyType(const std::string& text);
};

}  // namespace game::Res
