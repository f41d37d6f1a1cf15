#pragma once
// The runner characters the player owns and the one in use; saved under `store`.

#include <cstdint>
#include <string>

#include "state/save_mgr.h"
#include "state/saved_owner.h"
#include "state/store_data.h"

namespace game {

class GameInfo;

class StoreInfo : public SavedOwner<StoreInfo, StoreData> {
  public:
    static constexpr std::string_view kSaveKey = SaveMgr::kStore;

    const StoreData& data() const { return _data; }

    bool ExistCharacter(int32_t resIdx) const;
    bool UsedCharacter(int32_t resIdx) const { return _data._useChar == resIdx; }
    int32_t UsedCharacter() const { return _data._useChar; }
    // Appends it; false (nothing changed) when already owned.
    bool AddCharacter(int32_t resIdx);
    // Puts another character into use; the running scene rebuilds its runner.
    void UseCharacter(int32_t resIdx);

    void FirstSetting(GameInfo* owner);
    void LoadDataFromLocal();
    // A new store: every free character of the table (file order), the first one in use.
    void Reset();
    // Every owned character is one of the character table, and the one in use is owned: an id
    // the tables lack (a hand-edited save, or a table that dropped it) makes the key damaged.
    static bool CheckWithTables(const StoreData& data, std::string& why);

    StoreData& SavedData() { return _data; }
    const StoreData& SavedData() const { return _data; }

  private:
    StoreData _data;
    GameInfo* _owner = nullptr;
};

}  // namespace game
