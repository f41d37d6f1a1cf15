#pragma once
// A computer racer. Its speed is the player's speed offset by _benefits[V] percent.

#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Racer final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    std::vector<double> _benefits;  // stat-indexed: [0, 0, vOp, hpOp, rpOp]
    std::string _name;              // shown as written
    std::string _iconName;
    std::string _pfPath;
};

}  // namespace game::Res
