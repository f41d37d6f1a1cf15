#pragma once
// The inventory: currencies, player level and the owned arenas (key `inventory`).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serial/member.h"
#include "state/arena_data.h"

namespace game {

struct InvenData {
    double _currBalance = 0;  // gold
    double _level = 0;        // player level (whole numbers)
    double _exp = 0;          // experience in the current level
    double _gem = 0;
    std::vector<ArenaData> _arenas;  // in order of acquisition; the last is the current arena
    int32_t _useArenaIdx = 0;        // position of the used arena in _arenas

    // The used arena and the current (last acquired) one. Both need a checked inventory
    // (CheckValues): at least one arena and the used index inside the list.
    ArenaData& arenaData() { return _arenas[static_cast<size_t>(_useArenaIdx)]; }
    const ArenaData& arenaData() const { return _arenas[static_cast<size_t>(_useArenaIdx)]; }
    ArenaData& CurrArenaData() { return _arenas.back(); }
    const ArenaData& CurrArenaData() const { return _arenas.back(); }
    // The owned arena with that id, or null.
    ArenaData* GetArena(const std::string& id);
    const ArenaData* GetArena(const std::string& id) const;
    // Position of the owned arena in _arenas, or -1.
    int32_t IndexOf(const std::string& id) const;

    // Experience of one payout, before the settings' multiplier: base and trainer experience of
    // every owned arena.
    double GetExpAmount() const;
    // A new game: initBalance gold, level 1, every free arena of the table (file order).
    void Reset();
    // Appends a newly acquired arena; it becomes the current arena.
    void BuyArena(const std::string& id);
    // Selects an owned arena; false (nothing changed) when it is already used or not owned.
    bool UseArena(const std::string& id);

    // Whether a decoded inventory can be played: at least one arena, the used index inside the
    // list, all five stats in every arena; currencies and experience finite and not negative,
    // the player level from 1, base-stat levels from 1 and trainer levels from 0, each at most
    // kMaxSavedLevel. Otherwise false with the reason in `why`; the save is then treated like any
    // other damaged one. (An arena or trainer the table has since dropped is kept: it just gives
    // nothing.) The trainers' table maximum is checked by InvenInfo::CheckWithTables.
    bool CheckValues(std::string& why) const;

    static constexpr std::string_view kSerialName = "InvenData";
    static constexpr auto SerialMembers() {
        using platform::serial::Field;
        return std::tuple{Field("_currBalance", &InvenData::_currBalance),
                          Field("_level", &InvenData::_level),
                          Field("_exp", &InvenData::_exp),
                          Field("_gem", &InvenData::_gem),
                          Field("_arenas", &InvenData::_arenas),
                          Field("_useArenaIdx", &InvenData::_useArenaIdx)};
    }
    friend bool operator==(const InvenData&, const InvenData&) = default;
};

}  // namespace game
