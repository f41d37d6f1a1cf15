/*
 * Holds the rules of the inventory record itself: finding and selecting owned arenas, starting a
 * new game, adding up experience and judging a decoded save. Arenas are addressed by position, so
 * the order of the list carries meaning and appending one changes which arena is current. The
 * unchecked accessors rely on a non-empty list and a valid used index, which CheckValues demands
 * of a save and Reset has to establish for a new game.
 */
#include "state/inven_data.h"

#include <cmath>

#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/setting_loader.h"
#include "state/res_lookup.h"
#include "state/value_checks.h"

namespace game {

// The pointer refers to an element of _arenas, so it must not be kept across BuyArena or Reset,
// which can move or destroy the elements.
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

// An arena with base experience 5 and trainers giving 2 and 3, plus a second arena giving 4 and no
// trainers, make 14.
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
        // Both conditions must hold: an arena that costs nothing but has an unlock level above 0
        // is left out. The table needs at least one free arena, since index 0 is selected below
        // without a test.
        if (arena && arena->_unlockCost <= 0 && arena->_unlockLv <= 0) _arenas.emplace_back(id);
    }
    _useArenaIdx = 0;
}

void InvenData::BuyArena(const std::string& id) { _arenas.emplace_back(id); }

bool InvenData::UseArena(const std::string& id) {
    const int32_t i = IndexOf(id);
    // The caller reloads the scene on true, so choosing the arena already in use reports false.
    if (i < 0 || i == _useArenaIdx) return false;
    _useArenaIdx = i;
    return true;
}

bool InvenData::CheckValues(std::string& why) const {
    // Gold and gems never go below 0 under the rules: every purchase is refused when the
    // wallet cannot pay it.
    if (!CheckSavedNumber("_currBalance", _currBalance, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_gem", _gem, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_exp", _exp, 0, HUGE_VAL, why) ||
        !CheckSavedNumber("_level", _level, 1, kMaxSavedLevel, why))
        return false;
    // With no arena, back() in CurrArenaData would be undefined behaviour.
    if (_arenas.empty()) {
        why = "it owns no arena";
        return false;
    }
    if (_useArenaIdx < 0 || static_cast<size_t>(_useArenaIdx) >= _arenas.size()) {
        why = "the used arena " + std::to_string(_useArenaIdx) + " is not one of its " +
              std::to_string(_arenas.size()) + " arenas";
        return false;
    }
    for (const ArenaData& arena : _arenas) {
        // Tested apart from the levels because the loop below sees just the stats that are present
        // and would pass over a missing one.
        if (!arena._baseStat.HasAllStats()) {
            why = "arena '" + arena._arena + "' lacks some of the five base stats";
            return false;
        }
        for (const auto& [type, level] : arena._baseStat._stats) {
            const std::string field = "arena '" + arena._arena + "' stat " +
                                      std::to_string(static_cast<int32_t>(type)) + " level";
            if (!CheckSavedNumber(field, level, 1, kMaxSavedLevel, why)) return false;
        }
        for (const TrainerData& t : arena._trainers) {
            const std::string field = "arena '" + arena._arena + "' trainer '" + t._id + "' level";
            // Trainers may be at 0, unlike base stats: that is the level of a listed trainer not
            // bought yet.
            if (!CheckSavedNumber(field, t._level, 0, kMaxSavedLevel, why)) return false;
        }
    }
    return true;
}

}  // namespace game
