#pragma once
// The side of the account that reports its totals: one observer at most (the quest owner).

#include <cstdint>

#include "state/quest_observer.h"

namespace game {

class QuestSubject {
  public:
    virtual ~QuestSubject() = default;

    // Makes it the only observer, replacing any other. Not owning: the observer outlives us
    // (both belong to the same GameInfo).
    void AddObserver(QuestObserver* observer) { _observer = observer; }
    // Clears the observer, whichever is passed.
    void RemoveObserver(QuestObserver*) { _observer = nullptr; }

  protected:
    void Notify(int32_t condition, int64_t count) {
        if (_observer) _observer->OnNotify(condition, count);
    }

  private:
    QuestObserver* _observer = nullptr;
};

}  // namespace game
