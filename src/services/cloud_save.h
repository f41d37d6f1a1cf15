#pragma once
// A copy of the player's progress as the Dashline server keeps it: the five saved keys' texts
// (each owner's TranslateSaveData) and what the cloud popup shows of it without decoding (when
// it was saved, the level, the seconds played, and a version that grows with every upload).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/save_mgr.h"

namespace game {

class GameInfo;

struct CloudMeta {
    int64_t version = 0;
    int64_t savedAt = 0;  // unix seconds
    int32_t level = 1;
    int64_t playSeconds = 0;
};

struct CloudSave {
    // The five keys, in save order; texts[i] belongs to kKeys[i].
    static constexpr std::array<std::string_view, 5> kKeys = {SaveMgr::kAccountData,
                                                              SaveMgr::kInventory, SaveMgr::kStore,
                                                              SaveMgr::kEtc, SaveMgr::kQuest};
    CloudMeta meta;
    std::array<std::string, 5> texts;

    // The state as it stands now, with the version and time given. The level is the player's,
    // the play time the account's.
    static CloudSave FromState(const GameInfo& info, int64_t version, int64_t savedAtSec);
    // Every text decodes with its owner's reader and passes its value checks (the tables
    // included), and the level named beside them is the inventory's. False with the reason
    // ("inventory: …") otherwise; a save that fails is never applied.
    bool Check(std::string& why) const;
    // SyncClouadData on every owner, in save order (in memory; the caller saves). Check first.
    void ApplyTo(GameInfo& info) const;
};

}  // namespace game
