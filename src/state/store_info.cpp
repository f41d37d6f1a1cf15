/*
 * Keeps the owned characters and the selected one in a single data object. FirstSetting loads it
 * through SavedOwner and falls back to the free characters when nothing usable is stored. Adding
 * or selecting a character changes memory only; SaveDataToLocal has to follow to keep it, and it
 * runs CheckWithTables first.
 */
#include "state/store_info.h"

#include <algorithm>

#include "core/game_mgr_util.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "sim/game_scene.h"
#include "state/res_lookup.h"
#include "state/save_mgr.h"

namespace game {

bool StoreInfo::ExistCharacter(int32_t resIdx) const {
    return std::find(_data._charList.begin(), _data._charList.end(), resIdx) !=
           _data._charList.end();
}

bool StoreInfo::AddCharacter(int32_t resIdx) {
    if (ExistCharacter(resIdx)) return false;
    _data._charList.push_back(resIdx);
    return true;
}

// Ownership is not checked here: pass an owned character, or CheckWithTables makes the next save
// refuse the whole store.
void StoreInfo::UseCharacter(int32_t resIdx) {
    if (resIdx == _data._useChar) return;
    _data._useChar = resIdx;
    // Comes after the assignment, so a runner rebuilt from this store finds the new choice.
    if (GameScene* scene = GameMgrUtil::scene()) scene->ResetCharacter();
}

void StoreInfo::FirstSetting(GameInfo* owner) {
    _owner = owner;
    LoadDataFromLocal();
}

void StoreInfo::LoadDataFromLocal() {
    if (!LoadSaved()) Reset();
}

void StoreInfo::Reset() {
    _data = StoreData{};
    for (const auto& record : ResLookup::Characters().records()) {
        const auto& c = static_cast<const Res::Character&>(*record);
        if (c._cost <= 0) _data._charList.push_back(c._resIdx);
    }
    // front() needs a non-empty list; with no free character _useChar stays 0.
    if (!_data._charList.empty()) _data._useChar = _data._charList.front();
}

bool StoreInfo::CheckWithTables(const StoreData& data, std::string& why) {
    for (int32_t resIdx : data._charList) {
        if (ResLookup::Character(resIdx)) continue;
        why = "_charList holds character " + std::to_string(resIdx) +
              ", which the character table lacks";
        return false;
    }
    // An empty list passes the loop above but fails here, since no character can then be in use.
    if (std::find(data._charList.begin(), data._charList.end(), data._useChar) ==
        data._charList.end()) {
        why = "_useChar " + std::to_string(data._useChar) + " is not an owned character";
        return false;
    }
    return true;
}

}  // namespace game
