#pragma once
// Quest progress, driven by the account totals (the account is the subject, this the observer);
// saved under `quest`. A quest whose goal is met is marked received and its id queued in
// _unlockQuests until it is shown to the player.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "state/quest_observer.h"
#include "state/quests_data.h"
#include "state/save_mgr.h"
#include "state/saved_owner.h"

namespace game {

class GameInfo;

class QuestInfo : public QuestObserver, public SavedOwner<QuestInfo, QuestsData> {
  public:
    static constexpr std::string_view kSaveKey = SaveMgr::kQuest;

    const QuestsData& data() const { return _questsData; }

    void FirstSetting(GameInfo* owner);
    // Loads `quest` (or starts empty), then adds an entry for every quest of the table that has
    // none yet. Entries of quests the table no longer has stay.
    void LoadDataFromLocal();

    const QuestData* GetQuestData(int32_t id) const { return _questsData.GetData(id); }
    int64_t GetQuestCount(int32_t id) const;
    bool GetQuestReceived(int32_t questId) const;
    const std::vector<int32_t>& UnlockQuests() const { return _questsData._unlockQuests; }

    void OnNotify(int32_t condition, int64_t count) override;

    // Shows the met quests one notice after another (the next when one closes), then empties
    // the list. A notice closed by a scene change ends the chain: the ones not yet shown wait
    // for the next call.
    void ShowUnlockShape();

    QuestsData& SavedData() { return _questsData; }
    const QuestsData& SavedData() const { return _questsData; }

  private:
    void ShowUnlockNotice(size_t pos);

    void AddMissingEntries();
    void Reward(QuestData& entry);

    QuestsData _questsData;
    GameInfo* _owner = nullptr;
    std::set<int32_t> _questRewardCountList;
};

}  // namespace game
