#include "state/quest_info.h"

#include "data/quest.h"
#include "data/quest_loader.h"
#include "platform/app/debug.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"

namespace game {

void QuestInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    LoadDataFromLocal();
}

void QuestInfo::LoadDataFromLocal() {
    if (auto saved = SaveMgr::LoadClassData<QuestsData>(SaveMgr::kQuest)) _questsData = std::move(*saved);
    else _questsData = QuestsData{};
    AddMissingEntries();
}

void QuestInfo::AddMissingEntries() {
    for (int32_t index : ResLookup::Quests().indices())
        if (!_questsData.GetData(index)) _questsData._list.push_back(QuestData{index, 0, false});
}

void QuestInfo::SaveDataToLocal() const { SaveMgr::SaveClassData(SaveMgr::kQuest, _questsData); }

std::string QuestInfo::TranslateSaveData() const { return SaveMgr::EncodeClassData(_questsData); }

bool QuestInfo::SyncClouadData(const std::string& cloudData) {
    std::string why;
    auto data = SaveMgr::DecodeClassData<QuestsData>(cloudData, why);
    if (!data) return false;
    _questsData = std::move(*data);
    return true;
}

int64_t QuestInfo::GetQuestCount(int32_t id) const {
    const QuestData* q = _questsData.GetData(id);
    return q ? q->_count : 0;
}

bool QuestInfo::GetQuestReceived(int32_t questId) const {
    const QuestData* q = _questsData.GetData(questId);
    return q && q->_received;
}

void QuestInfo::OnNotify(int32_t condition, int64_t count) {
    const QuestLoader& quests = ResLookup::Quests();
    const auto& byCondition = quests.indicesByCondition();
    auto it = byCondition.find(static_cast<ConditionType>(condition));
    if (it == byCondition.end()) return;
    for (int32_t index : it->second) {
        const QuestData* existing = _questsData.GetData(index);
        QuestData entry = existing ? *existing : QuestData{index, 0, false};
        if (entry._received) continue;
        const Res::Quest* record = quests.GetData(index);
        if (!record || record->_conditionType == ConditionType::None) continue;
        if (entry._count < count) entry._count = count;
        if (entry._count >= record->_conditionValue) Reward(entry);
        _questsData.AddData(entry);
    }
}

void QuestInfo::Reward(QuestData& entry) {
    const Res::Quest* record = ResLookup::Quest(entry._id);
    if (!record) return;
    if (entry._count < record->_conditionValue) {
        platform::Debug::Log("Not enough count");
        return;
    }
    entry._received = true;
    _questsData._unlockQuests.push_back(entry._id);
}

}  // namespace game
