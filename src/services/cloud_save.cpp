/*
 * Packs the five owners' save texts into one CloudSave, verifies such a copy, and writes it back
 * into the game state. The index in texts ties the three methods together: each must use the order
 * of kKeys, or an owner would be given another's text.
 */
#include "services/cloud_save.h"

#include "state/game_info.h"

namespace game {

CloudSave CloudSave::FromState(const GameInfo& info, int64_t version, int64_t savedAtSec) {
    CloudSave save;
    save.meta.version = version;
    save.meta.savedAt = savedAtSec;
    save.meta.level = static_cast<int32_t>(info.invenInfo().Level());
    save.meta.playSeconds = info.accountInfo().data()._totalPlaySec;
    save.texts = {info.accountInfo().TranslateSaveData(), info.invenInfo().TranslateSaveData(),
                  info.storeInfo().TranslateSaveData(), info.etcInfo().TranslateSaveData(),
                  info.questInfo().TranslateSaveData()};
    return save;
}

bool CloudSave::Check(std::string& why) const {
    auto fail = [&](std::string_view key, const std::string& reason) {
        why = std::string(key) + ": " + reason;
        return false;
    };
    std::string reason;
    if (!AccountInfo::Decode(texts[0], reason)) return fail(kKeys[0], reason);
    // Kept, unlike the other decoded results, for the level comparison at the end.
    const auto inventory = InvenInfo::Decode(texts[1], reason);
    if (!inventory) return fail(kKeys[1], reason);
    if (!StoreInfo::Decode(texts[2], reason)) return fail(kKeys[2], reason);
    if (!EtcInfo::Decode(texts[3], reason)) return fail(kKeys[3], reason);
    if (!QuestInfo::Decode(texts[4], reason)) return fail(kKeys[4], reason);
    // Compared as doubles, so nothing is rounded away: 12 beside an inventory level of 12.0
    // passes, beside 12.5 it fails.
    if (static_cast<double>(meta.level) != inventory->_level)
        return fail(kKeys[1],
                    "its level is not the " + std::to_string(meta.level) + " named beside it");
    return true;
}

// Does no checking itself, so Check must have passed before any owner is overwritten.
void CloudSave::ApplyTo(GameInfo& info) const {
    info.accountInfo().SyncClouadData(texts[0]);
    info.invenInfo().SyncClouadData(texts[1]);
    info.storeInfo().SyncClouadData(texts[2]);
    info.etcInfo().SyncClouadData(texts[3]);
    info.questInfo().SyncClouadData(texts[4]);
}

}  // namespace game
