#pragma once
// An item record; loadable, read by no feature yet.

#include <cstdint>
#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Item final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    std::vector<int32_t> _benefitTypes;  // StatType values
    std::vector<double> _benefits;
    std::vector<double> _benefitMultipliers;
    double _weight = 0;
    double _buyCost = 0;
    double _cost = 0;
    double _costMultiplier = 0;
    std::string _name;
    std::string _iconName;
};

}  // namespace game::Res
