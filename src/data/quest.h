#pragma once
// A goal over account totals. Progress is saved by _resIdx, so "index" values are unique and
// stable.

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "data/data.h"

namespace game::Res {

class Quest final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    ConditionType _conditionType = ConditionType::None;
    int64_t _conditionValue = 0;  // the total that completes the quest
    std::string _rewardType;
    std::string _rewardId;

    // "playTime", "adsCount", "totalScore", "level", compared exactly; anything else is None.
    static ConditionType ConvertCType(const std::string& type);
};

}  // namespace game::Res
