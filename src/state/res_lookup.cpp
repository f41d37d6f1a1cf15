/*
 * Forwards the player state's table lookups to the loaders of the running resource manager. The
 * lookups by id and the loader getters go through Mgr(), except Settings(), which asks
 * ResourceMgrUtil. At() touches no table and only indexes a list the caller already has.
 */
#include "state/res_lookup.h"

#include "data/arena_loader.h"
#include "data/base_stat_loader.h"
#include "data/character_loader.h"
#include "data/level_loader.h"
#include "data/quest_loader.h"
#include "data/race_loader.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "data/track_loader.h"
#include "data/trainer_loader.h"
#include "data/tutorial_loader.h"
#include "platform/app/debug.h"

namespace game {
namespace {

// Asks for the instance on each call and keeps no pointer of its own. The result is dereferenced
// at once, so a manager must exist before any lookup.
ResourceMgr& Mgr() {
    ResourceMgr* mgr = ResourceMgr::Instance();
    DASH_ASSERT(mgr != nullptr, "the player state needs a running world for the tables");
    return *mgr;
}

}  // namespace

const Res::Arena* ResLookup::Arena(std::string_view id) {
    return Mgr().arenaLoader().GetData(id);
}

const Res::BaseStat* ResLookup::BaseStatOf(std::string_view arenaId) {
    const Res::Arena* arena = Arena(arenaId);
    // Two steps: the arena's _baseStat is the id in the base-stat table. An unknown arena ends
    // here with null, so callers have one null check for both.
    return arena ? Mgr().baseStatLoader().GetData(arena->_baseStat) : nullptr;
}

const Res::Trainer* ResLookup::Trainer(std::string_view id) {
    return Mgr().trainerLoader().GetData(id);
}
const Res::Level* ResLookup::Level(std::string_view id) {
    return Mgr().levelLoader().GetData(id);
}
const Res::Race* ResLookup::Race(std::string_view id) {
    return Mgr().raceLoader().GetData(id);
}
const Res::Track* ResLookup::Track(std::string_view id) {
    return Mgr().trackLoader().GetData(id);
}
const Res::Character* ResLookup::Character(int32_t resIdx) {
    return Mgr().characterLoader().GetData(resIdx);
}
const Res::Quest* ResLookup::Quest(int32_t resIdx) {
    return Mgr().questLoader().GetData(resIdx);
}

const ArenaLoader& ResLookup::Arenas() {
    return Mgr().arenaLoader();
}
const CharacterLoader& ResLookup::Characters() {
    return Mgr().characterLoader();
}
const LevelLoader& ResLookup::Levels() {
    return Mgr().levelLoader();
}
const QuestLoader& ResLookup::Quests() {
    return Mgr().questLoader();
}
const TutorialLoader& ResLookup::Tutorials() {
    return Mgr().tutorialLoader();
}
const SettingLoader& ResLookup::Settings() {
    return ResourceMgrUtil::SettingLoader();
}

double ResLookup::At(const std::vector<double>& list, StatType type) {
    const auto i = static_cast<size_t>(type);
    // With two entries, type value 1 gives the second and type value 2 gives 0. A negative value
    // would become a huge index and give 0 as well.
    return i < list.size() ? list[i] : 0.0;
}

}  // namespace game
