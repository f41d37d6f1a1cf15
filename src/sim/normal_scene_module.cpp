/*
 * Supplies the lobby run's rules to GameScene. Awake picks the theme by level, has the scene
 * rebuild its arena and adds the hired trainers; after that the scene asks for speeds and dash
 * length, and in each playing frame calls Update, which turns distance into money, and
 * MoveCharacter, which places the figures.
 */
#include "sim/normal_scene_module.h"

#include <limits>

#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/base_stat.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "data/track.h"
#include "platform/app/debug.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/res_lookup.h"

namespace game {

void NormalSceneModule::Awake(GameScene& owner) {
    SceneModule::Awake(owner);
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const std::string& arenaId = inven.UsedArena();
    const Res::Arena* arena = ResLookup::Arena(arenaId);
    if (const Res::BaseStat* bs = ResLookup::BaseStatOf(arenaId)) {
        SetDefualtSpeed(*bs);
    } else {
        platform::Debug::LogError("scene: no base stat for arena \"" + arenaId + "\"");
    }
    owner.ReloadArena(ThemeForLevel(arenaId, inven.Level()));
    if (!arena) return;
    // Trainers not hired are skipped without an entry, so slot i belongs to the i-th hired
    // trainer, not the i-th listed.
    for (const std::string& id : arena->_trainers)
        if (inven.GetTrainerLv(id) > 0) owner.CreateNpc(Res::LoaderType::Trainer, id);
}

// Takes the last track the level opens: with minimum levels 1, 10 and 20, level 12 gives the
// second. The break relies on the tracks being listed by rising level. The result is empty when
// none is open.
std::string NormalSceneModule::ThemeForLevel(const std::string& arenaId, double level) {
    const Res::Arena* arena = ResLookup::Arena(arenaId);
    if (!arena) return {};
    std::string theme;
    for (const std::string& trackId : arena->_tracks) {
        const Res::Track* track = ResLookup::Track(trackId);
        if (!track) continue;  // an id the track table lacks opens nothing
        if (track->_minLv > level) break;
        theme = track->_themePath;
    }
    return theme;
}

double NormalSceneModule::Update() {
    const SettingLoader& s = ResourceMgrUtil::SettingLoader();
    const double distance = _owner->DistanceTraveled();
    // The threshold grows with speed: with a base of 100, a factor of 2 and a speed of 10 it is
    // 120. Reaching 125 pays for all 125 and restarts at 0.
    const double threshold = s._moneyDistance + _owner->RealSpeed() * s._moneyDistanceFactor;
    if (distance >= threshold) {
        GameMgrUtil::gameInfo().AddBalanceByDist(distance);
        return 0;
    }
    return distance;
}

double NormalSceneModule::DashDuration() const {
    return ResourceMgrUtil::SettingLoader()._tapDashDurationSec;
}

double NormalSceneModule::GetDistance() const {
    // No distance reaches this, so StepRun's goal test never ends a lobby run.
    return std::numeric_limits<double>::max();
}

void NormalSceneModule::MoveCharacter(const std::vector<platform::Ref<CharacterController>>& npcs,
                                      const platform::Vector3& pos,
                                      const platform::Quaternion& rot) {
    if (auto* runner = _owner->_characterController.Get()) runner->transform().SetPosition(pos);
    const auto& slots = _owner->_trainerPosList;
    for (size_t i = 0; i < npcs.size(); ++i) {
        CharacterController* npc = npcs[i].Get();
        if (!npc) continue;
        // A figure without a slot (a scene set up for fewer trainers) runs on the player's line.
        const platform::Vector3 offset = i < slots.size() ? slots[i] : platform::Vector3(0, 0, 0);
        // The offset is added along the world axes; rot turns the figure but not its slot.
        npc->transform().SetPositionAndRotation(pos + offset, rot);
    }
}

double NormalSceneModule::GetBenefit(StatType type) const {
    return GameMgrUtil::gameInfo().GetBenefit(true, type);
}

}  // namespace game
