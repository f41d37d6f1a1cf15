/*
 * Turns account totals into quest progress and announces the goals that were met. OnNotify raises
 * the counts of the quests under one condition, Reward marks a finished one and queues its id, and
 * the notices later work through that queue. Progress and queue share _questsData, so a notice
 * still waiting is saved with the counts.
 */
#include "state/quest_info.h"

#include <algorithm>
#include <memory>

#include "core/contents_util.h"
#include "data/quest.h"
#include "data/quest_loader.h"
#include "data/resource_mgr.h"
#include "platform/app/debug.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"
#include "ui/popup_data.h"

namespace game {

void QuestInfo::ShowUnlockShape() {
    if (_questsData._unlockQuests.empty()) return;
    ShowUnlockNotice(0);
}

// The queue keeps its length while the chain runs, so `pos` stays valid and ids appended meanwhile
// are shown too.
void QuestInfo::ShowUnlockNotice(size_t pos) {
    auto& pending = _questsData._unlockQuests;
    if (pos >= pending.size()) {
        pending.clear();
        return;
    }
    auto data = std::make_shared<MsgEffectPopupData>(ResourceMgr::GetCapt("unlock"), "", true);
    data->_titleCapt = "block_skin";
    ContentsUtil::ShowPopup(
        PopupType::MsgEffectPopup, PopupBtType::kOk, std::move(data),
        [this, pos](BtResultType result, const std::any&) {
            auto& list = _questsData._unlockQuests;
            if (result != BtResultType::kNone) return ShowUnlockNotice(pos + 1);
            // Drops the notices shown so far, this one included: with three ids queued and `pos`
            // 1, two go and the third waits.
            list.erase(list.begin(),
                       list.begin() + static_cast<std::ptrdiff_t>(std::min(pos + 1, list.size())));
        });
}

void QuestInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    LoadDataFromLocal();
}

void QuestInfo::LoadDataFromLocal() {
    if (!LoadSaved()) _questsData = QuestsData{};
    AddMissingEntries();
}

void QuestInfo::AddMissingEntries() {
    for (int32_t index : ResLookup::Quests().indices())
        if (!_questsData.GetData(index)) _questsData._list.push_back(QuestData{index, 0, false});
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
        // Skipping a received quest keeps its id from being queued twice.
        if (entry._received) continue;
        const Res::Quest* record = quests.GetData(index);
        if (!record || record->_conditionType == ConditionType::None) continue;
        // Counts only rise: with a goal of 10, totals 4, 3 and 12 give 4, 4 and 12, and the last
        // is rewarded.
        if (entry._count < count) entry._count = count;
        if (entry._count >= record->_conditionValue) Reward(entry);
        // `entry` is a copy, so the new count and Reward's mark reach the list only here.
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
