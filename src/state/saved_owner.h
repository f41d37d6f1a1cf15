#pragma once
// The persistence every saved state owner shares (account, inventory, store, etc, quests): one
// data object stored under one key of the settings store as the Base64 text of its MS-NRBF
// stream (SaveMgr).
//
// The owner class derives from SavedOwner<Owner, Data> and provides
//   static constexpr std::string_view kSaveKey;          the settings key
//   Data& SavedData(); const Data& SavedData() const;    the data object it keeps
// and may provide
//   static bool CheckWithTables(const Data&, std::string& why);
// for checks that need the data tables (a level within its table). Every decoded object goes
// through Data::CheckValues (finite numbers, counts and levels within their range) and then that
// hook, whether it comes from the store or from a text copy: an object that fails is damaged
// exactly like a text that does not decode.
//
// Loading a damaged key keeps the text aside (SaveMgr::LoadClassData) and leaves the data object
// as it was; the owner then starts from its defaults, as for an absent key.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "state/save_mgr.h"

namespace game {

template <class Owner, class Data>
class SavedOwner {
  public:
    // What SaveDataToLocal would store.
    std::string TranslateSaveData() const { return SaveMgr::EncodeClassData(self().SavedData()); }
    // An object that fails its own load checks is not stored (its reader would throw it away
    // at the next start): one error line, and the key keeps its last good text.
    void SaveDataToLocal() const {
        std::string why;
        if (!Check(self().SavedData(), why)) {
            SaveMgr::RefuseToSave(Owner::kSaveKey, why);
            return;
        }
        SaveMgr::SaveClassData(Owner::kSaveKey, self().SavedData());
    }
    // Makes the text's object the current one, in memory only; false (nothing changed) when the
    // text does not decode or its object fails the checks.
    bool SyncClouadData(const std::string& cloudData) {
        std::string why;
        auto data = Decode(cloudData, why);
        if (!data) return false;
        self().SavedData() = std::move(*data);
        return true;
    }
    // Decodes a text of this owner's key and checks its object as a load does.
    static std::optional<Data> Decode(std::string_view text, std::string& why) {
        auto data = SaveMgr::DecodeClassData<Data>(text, why);
        if (data && !Check(*data, why)) data.reset();
        return data;
    }
    // The checks a decoded object goes through (see above).
    static bool Check(const Data& data, std::string& why) {
        if (!data.CheckValues(why)) return false;
        if constexpr (requires { Owner::CheckWithTables(data, why); })
            return Owner::CheckWithTables(data, why);
        return true;
    }

    // Tests only: the data object itself, to set up a state without a player's path to it.
    Data& MutableDataForTest() { return self().SavedData(); }

  protected:
    // Puts the saved object in place: true when one was found and good, false (the data object
    // untouched) when the key is absent or damaged.
    bool LoadSaved() {
        auto saved = SaveMgr::LoadClassData<Data>(Owner::kSaveKey, &Check);
        if (!saved) return false;
        self().SavedData() = std::move(*saved);
        return true;
    }

  private:
    Owner& self() { return static_cast<Owner&>(*this); }
    const Owner& self() const { return static_cast<const Owner&>(*this); }
};

}  // namespace game
