#pragma once
// Receives the account totals that drive the quests.

#include <cstdint>

namespace game {

class QuestObserver {
  public:
    virtual ~QuestObserver() = default;
    // `condition` is a ConditionType value; `count` the new total for it.
    virtual void OnNotify(int32_t condition, int64_t count) = 0;
};

}  // namespace game
