#pragma once
// The table records the player state reads, found through the resource manager.
//
// Each lookup gives null for an id the table does not have, so a save that names a record the
// shipped tables have since dropped degrades (no benefit, nothing to buy) instead of crashing.
// Loading a table may throw TableLoadError, which ends the operation that asked (as for every
// reader of the tables).

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game_types.h"

namespace game {

namespace Res {
class Arena;
class BaseStat;
class Character;
class Level;
class Quest;
class Race;
class Track;
class Trainer;
}  // namespace Res

class ArenaLoader;
class CharacterLoader;
class LevelLoader;
class QuestLoader;
class SettingLoader;
class TutorialLoader;

class ResLookup {
  public:
    static const Res::Arena* Arena(std::string_view id);
    // The base-stat curves the arena names.
    static const Res::BaseStat* BaseStatOf(std::string_view arenaId);
    static const Res::Trainer* Trainer(std::string_view id);
    static const Res::Level* Level(std::string_view id);
    static const Res::Race* Race(std::string_view id);
    static const Res::Track* Track(std::string_view id);
    static const Res::Character* Character(int32_t resIdx);
    static const Res::Quest* Quest(int32_t resIdx);

    static const ArenaLoader& Arenas();
    static const CharacterLoader& Characters();
    static const LevelLoader& Levels();
    static const QuestLoader& Quests();
    static const TutorialLoader& Tutorials();
    static const SettingLoader& Settings();

    // Entry `type` of a stat-indexed list; 0 when the list is short. A base-stat record with a
    // short list does not load at all (a free upgrade is not a value to play on); the 0 is for
    // the lists that may be short, such as a racer's benefits.
    static double At(const std::vector<double>& list, StatType type);
};

}  // namespace game
