/*
 * Looks up, totals and changes the owned arenas inside the plain saved data, without touching
 * scenes or wallet payments. Lookups by id go through IndexOf, a linear search that returns the
 * first match. The used arena is remembered by position, which holds because BuyArena only appends
 * and Reset sets the index again after rebuilding the list.
 */
#include "state/inven_data.h"

#include <cmath>

#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/setting_loader.h"
#include "state/res_lookup.h"

namespace game {

ArenaData* InvenData::GetArena(const std::string& id) {
    const int32_t i = IndexOf(id);
    return i < 0 ? nullptr : &_arenas[static_cast<size_t>(i)];
}

const ArenaData* InvenData::GetArena(const std::string& id) const {
    const int32_t i = IndexOf(id);
    return i < 0 ? nullptr : &_arenas[static_cast<size_t>(i)];
}

int32_t InvenData::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < _arenas.size(); ++i)
        if (_arenas[i]._arena == id) return static_cast<int32_t>(i);
    return -1;
}

double InvenData::GetExpAmount() const {
    double exp = 0;
    for (const ArenaData& arena : _arenas) {
        exp += arena.GetBaseExp();
        for (const TrainerData& t : arena._trainers) exp += t.GetExpAmount();
    }
    return exp;
}

void InvenData::Reset() {
    _currBalance = ResLookup::Settings()._initBalance;
    _level = 1;
    _exp = 0;
    _gem = 0;
    _arenas.clear();
    const ArenaLoader& arenas = ResLookup::Arenas();
    for (const std::string& id : arenas.ids()) {
        const Res::Arena* arena = arenas.GetData(id);
        // Both conditions must hold: an arena with cost 0 but unlock level 5 is not part of a new
        // game.
        if (arena && arena->_unlockCost <= 0 && arena->_unlockLv <= 0) _arenas.emplace_back(id);
    }
    _useArenaIdx = 0;
}

void InvenData::BuyArena(const std::string& id) {
    // Growing the vector can move its elements, so pointers and references from GetArena or
    // arenaData must not be used after this.
    _arenas.emplace_back(id);
}

bool InvenData::UseArena(const std::string& id) {
    const int32_t i = IndexOf(id);
    if (i < 0 || i == _useArenaIdx) return false;
    _useArenaIdx = i;
    return true;
}

}  // namespace game
