/*
 * Runs a race of the player against rival racers, from set-up to prize. Awake reads the current
 * arena's records and fills parallel lists of rival distances and speeds, where index i stands for
 * the same rival throughout. Update then advances the rivals' distances, and MoveCharacter places
 * the figures from them and ranks whoever has covered the race length. Each new rank goes through
 * AddRanking to ProcRank, which pays the prize once the list holds everyone. From then on Update
 * and MoveCharacter leave the race as it stands.
 */
#include "sim/race_scene_module.h"

#include <algorithm>

#include "core/const_helper.h"
#include "core/event_msg.h"
#include "core/event_params.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "data/arena.h"
#include "data/base_stat.h"
#include "data/race.h"
#include "data/racer.h"
#include "data/racer_loader.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/time/time.h"
#include "services/sound_mgr.h"
#include "sim/character.h"
#include "sim/character_controller.h"
#include "sim/game_scene.h"
#include "sim/race_prize.h"
#include "state/game_info.h"
#include "state/res_lookup.h"

namespace game {

using platform::Vector3;

namespace {

// Each pointer may be null on its own, so callers test the ones they use.
struct RaceRecords {
    const Res::Arena* arena = nullptr;
    const Res::BaseStat* baseStat = nullptr;
    const Res::Race* race = nullptr;
};

// Races are run in the current arena (the last one acquired).
RaceRecords CurrentRace() {
    RaceRecords r;
    const std::string& arenaId = GameMgrUtil::gameInfo().invenInfo().CurrArena();
    r.arena = ResLookup::Arena(arenaId);
    r.baseStat = ResLookup::BaseStatOf(arenaId);
    // An unknown arena leaves the race null too, while the base stats are looked up separately and
    // may still be found.
    r.race = r.arena ? ResLookup::Race(r.arena->_unlockRace) : nullptr;
    return r;
}

}  // namespace

// With part 30, norm 40 and cap 20 the result is 15. A part above norm gives the cap, a negative
// part gives 0, and a norm of 0 or less gives 0 instead of dividing by it.
float RaceSceneModule::ScaleIntoCap(double part, double norm, double cap) {
    const double f = norm > 0 ? std::clamp(part / norm, 0.0, 1.0) : 0.0;
    return static_cast<float>(cap * f);
}

void RaceSceneModule::Awake(GameScene& owner) {
    SceneModule::Awake(owner);
    const RaceRecords rec = CurrentRace();
    if (rec.baseStat) SetDefualtSpeed(*rec.baseStat);
    if (!rec.race) {
        // A race with no record: the player runs alone for no time and the result is immediate.
        platform::Debug::LogError("scene: no race for arena \"" +
                                  GameMgrUtil::gameInfo().invenInfo().CurrArena() + "\"");
    }
    owner.ReloadArena(rec.race ? rec.race->_themePath : std::string());

    // Static, because the reference below binds to it and must not outlive it.
    static const std::vector<std::string> kNoRacers;
    const std::vector<std::string>& racers = rec.race ? rec.race->_racers : kNoRacers;
    _raceSec = rec.race ? rec.race->_distanceSec : 0;
    // The extra one is the player, so three rivals make a race that is complete at four rankings.
    _totalRacerCount = static_cast<int32_t>(racers.size()) + 1;
    _canMoveSkyObj = true;

    PlaceRacers(owner, racers);
    // Speeds must exist before they can be shuffled, and the scene's own speed is set last because
    // GetBenefit hands it the _mySpeed and _tapSpeed worked out here.
    SetSpeeds(racers);
    ShuffleRacerSpeeds();

    owner.SetSpeed();
    _myRealSpeed = owner.RealSpeed();
}

void RaceSceneModule::PlaceRacers(GameScene& owner, const std::vector<std::string>& racers) {
    for (const std::string& id : racers) {
        owner.CreateNpc(Res::LoaderType::Racer, id);
        // The two distances start apart: this one is a z position and begins at the starting line,
        // the other counts ground covered and begins at 0.
        _racerSegmentDistances.push_back(CharacterController::StartingPosition.z);
        _distanceTraveleds.push_back(0);
    }
    // Runs after the loop above, since it goes through the figures created there.
    KeepRivalsOffThePlayersKit(owner);
    // Racers whose figure could not be built still race (and are ranked); they are just not seen.
    // The scene keeps figure i at index i even then.
    const auto& npcs = owner.npcCtrls();
    for (size_t i = 0; i < racers.size() && i < npcs.size(); ++i) {
        if (CharacterController* npc = npcs[i].Get()) {
            const Vector3 lane =
                i < owner._racerPosList.size() ? owner._racerPosList[i] : Vector3(0, 0, 0);
            npc->transform().SetPosition(
                Vector3(lane.x, lane.y, CharacterController::StartingPosition.z));
        }
    }
}

namespace {

// Kits a rival may switch to: far apart from one another in hue and lightness.
constexpr glm::vec4 kRivalSpareKits[] = {
    {0.86f, 0.16f, 0.16f, 1}, {0.13f, 0.36f, 0.86f, 1}, {0.15f, 0.70f, 0.25f, 1},
    {0.98f, 0.80f, 0.10f, 1}, {0.55f, 0.20f, 0.75f, 1}, {1.00f, 0.50f, 0.05f, 1},
    {0.05f, 0.72f, 0.72f, 1}, {0.95f, 0.40f, 0.70f, 1}, {0.12f, 0.12f, 0.14f, 1},
    {0.55f, 0.35f, 0.18f, 1},
};
// Shirts closer than this (RGB distance) read as one colour on the track.
constexpr float kRaceKitApart = 0.3f;

float RaceKitDistance(const glm::vec4& a, const glm::vec4& b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

}  // namespace

void RaceSceneModule::KeepRivalsOffThePlayersKit(GameScene& owner) {
    const CharacterController* runner = owner._characterController.Get();
    const Character* own = runner ? runner->_character.Get() : nullptr;
    // An alpha of 0 or less counts as having no kit colour: such a player leaves the rivals as
    // they are, and such a rival is neither recoloured nor compared with.
    if (!own || own->kitColor.a <= 0) return;
    std::vector<Character*> rivals;
    for (const auto& npc : owner.npcCtrls())
        if (CharacterController* c = npc.Get())
            if (Character* model = c->_character.Get(); model && model->kitColor.a > 0)
                rivals.push_back(model);
    for (Character* rival : rivals) {
        if (RaceKitDistance(rival->kitColor, own->kitColor) > kRaceKitApart) continue;
        // The spare kit farthest from the player's and from every other rival's.
        const glm::vec4* best = nullptr;
        float bestGap = -1;
        for (const glm::vec4& kit : kRivalSpareKits) {
            // A kit scores by its nearest neighbour. One that is 0.9 from the player but 0.2 from
            // another rival scores 0.2 and loses to one at 0.5 and 0.4, which scores 0.4. On equal
            // scores the earlier kit in the table stays.
            float gap = RaceKitDistance(kit, own->kitColor);
            for (const Character* other : rivals)
                if (other != rival) gap = std::min(gap, RaceKitDistance(kit, other->kitColor));
            if (gap > bestGap) bestGap = gap, best = &kit;
        }
        if (best) rival->RecolourKit(*best);
    }
}

void RaceSceneModule::SetSpeeds(const std::vector<std::string>& racers) {
    const GameInfo& info = GameMgrUtil::gameInfo();
    const double tap = info.GetBenefit(false, StatType::TAPV);
    const double v = info.GetBenefit(false, StatType::V);
    double norm = v + tap;
    // A negative tap would pull the sum below v, so with rivals present v alone is the measure.
    if (tap < 0 && !racers.empty()) norm = v;

    const RacerLoader* racerTable =
        ResourceMgr::Instance() ? &ResourceMgr::Instance()->racerLoader() : nullptr;
    std::vector<double> rs;
    for (const std::string& id : racers) {
        const Res::Racer* racer = racerTable ? racerTable->GetData(id) : nullptr;
        const double p = racer ? ResLookup::At(racer->_benefits, StatType::V) : 0.0;
        // The racer's V benefit is a percentage on top of the player's v: with v 30 and p 20 the
        // rival runs at 36. A racer without a record runs at v.
        rs.push_back(v + v * p / 100);
    }

    const double cap = ResourceMgrUtil::SettingLoader()._maxSpeed;
    // One norm scales everybody, which keeps the proportions. With v 30, tap 10 and cap 20 the
    // norm is 40, so the player gets 15 and 5, and a rival at 36 gets 18. A rival faster than the
    // norm is held at the cap.
    if (norm > cap) {
        _mySpeed = ScaleIntoCap(v, norm, cap);
        _tapSpeed = ScaleIntoCap(tap, norm, cap);
        for (double r : rs) _racerSpeeds.push_back(ScaleIntoCap(r, norm, cap));
    } else {
        _mySpeed = static_cast<float>(v);
        _tapSpeed = static_cast<float>(tap);
        for (double r : rs) _racerSpeeds.push_back(static_cast<float>(r));
    }
}

void RaceSceneModule::ShuffleRacerSpeeds() {
    // Who runs how fast is drawn anew each race; figures, lanes and models stay.
    const int32_t count = static_cast<int32_t>(_racerSpeeds.size());
    for (int32_t i = 0; i < count; ++i) {
        // The draw starts at i, so a speed may stay where it is, and places already filled are not
        // touched again. The result is used as an index and has to stay below count.
        const int32_t j = platform::Random::Range(i, count);
        std::swap(_racerSpeeds[i], _racerSpeeds[j]);
    }
}

double RaceSceneModule::GetBenefit(StatType type) const {
    // These two come from the race's own capped speeds; other stats pass through from the game
    // info.
    if (type == StatType::TAPV) return _tapSpeed;
    if (type == StatType::V) return _mySpeed;
    return GameMgrUtil::gameInfo().GetBenefit(false, type);
}

double RaceSceneModule::DashDuration() const {
    return ResourceMgrUtil::SettingLoader()._raceDashDurationSec;
}

double RaceSceneModule::GetDistance() const {
    // At a real speed of 20 and 15 seconds the length is 300. Without a race record the seconds
    // are 0, and so is the length.
    return _owner->RealSpeed() * _raceSec;
}

double RaceSceneModule::Update() {
    if (!IsComplete()) {
        // In double, as the scene advances the player: equal speeds cross the line in the same
        // frame, so ties are decided by the ranking order and not by rounding.
        const double step = platform::Time::fixedDeltaTime();
        for (size_t i = 0; i < _racerSpeeds.size(); ++i) {
            const double advance = static_cast<double>(_racerSpeeds[i]) * step;
            _racerSegmentDistances[i] += static_cast<float>(advance);
            _distanceTraveleds[i] += advance;
        }
    }
    // Handed back unchanged, so the distance keeps growing for the finish test in MoveCharacter.
    return _owner->DistanceTraveled();
}

void RaceSceneModule::MoveCharacter(const std::vector<platform::Ref<CharacterController>>& npcs,
                                    const Vector3& trackPos, const platform::Quaternion&) {
    if (IsComplete()) return;
    const double raceDistance = _owner->RaceDistance();
    Vector3 pos = trackPos;
    // The runner is not drawn past the line: at length 300 a track point at z 300.4 becomes 300,
    // and the parallax layer stops following.
    if (raceDistance < pos.z) {
        pos.z = static_cast<float>(raceDistance);
        _canMoveSkyObj = false;
    }
    CharacterController* runner = _owner->_characterController.Get();
    // The player is tested before the rivals, which puts the player first when both finish in the
    // same frame.
    if (raceDistance > _owner->DistanceTraveled()) {
        if (runner) runner->transform().SetPosition(pos);
    } else {
        if (runner) runner->StopMoving(CharacterController::IdleHash);
        AddRanking(ConstHelper::kInvalidValue);
    }
    for (size_t i = 0; i < _distanceTraveleds.size(); ++i) {
        CharacterController* npc = i < npcs.size() ? npcs[i].Get() : nullptr;
        // Finishing is judged on the double distance, not on the float z used for placing. A
        // finished rival comes through here each frame until the race is complete, and AddRanking
        // drops the repeats.
        if (_distanceTraveleds[i] >= raceDistance) {
            if (npc) npc->StopMoving(CharacterController::IdleHash);
            AddRanking(static_cast<int32_t>(i));
        } else if (npc) {
            npc->StartRunning();
            const Vector3 lane =
                i < _owner->_racerPosList.size() ? _owner->_racerPosList[i] : Vector3(0, 0, 0);
            const float z = static_cast<float>(
                std::min(raceDistance, static_cast<double>(_racerSegmentDistances[i])));
            npc->transform().SetPosition(Vector3(lane.x, lane.y, z));
        }
    }
}

void RaceSceneModule::AddRanking(int32_t index) {
    if (std::find(_rankings->begin(), _rankings->end(), index) != _rankings->end()) return;
    _rankings->push_back(index);
    ProcRank();
}

int32_t RaceSceneModule::playerPlace() const {
    const auto it = std::find(_rankings->begin(), _rankings->end(), ConstHelper::kInvalidValue);
    return it == _rankings->end() ? -1 : static_cast<int32_t>(it - _rankings->begin());
}

void RaceSceneModule::ProcRank() {
    // Set before anything is paid or sent, so a second call cannot pay again.
    if (!IsComplete() || _prizePaid) return;
    _prizePaid = true;
    const RaceRecords rec = CurrentRace();
    double first = 0;
    double prize = 0;
    if (rec.baseStat && rec.race) {
        const float roll = platform::Random::Range(static_cast<float>(rec.race->_minReward),
                                                   static_cast<float>(rec.race->_maxReward));
        // With a _racePrice of 50 and a roll of 2 the winner's prize is 100; at a decrease factor
        // of 0.2, place 2 then gets 60. The search always finds the player, because a complete
        // list holds every racer once.
        first = rec.baseStat->_racePrice * roll;
        const auto place =
            std::find(_rankings->begin(), _rankings->end(), ConstHelper::kInvalidValue) -
            _rankings->begin();
        // Never below 0 (a table whose decrease outruns the places would charge the last ones
        // gems for racing), and rounded as the result list shows it.
        prize = RacePrize::Of(first, rec.race->_rankDecFactor, place);
    }
    _paidPrize = prize;
    GameInfo& info = GameMgrUtil::gameInfo();
    // Reached even when records are missing; the prize is then 0 and the result event still goes
    // out.
    info.invenInfo().AddMoney(MoneyType::Gem, prize);
    auto params = std::make_shared<EventParams>(event_params::Rank(_rankings, first, prize));
    if (GameMgr* mgr = GameMgr::InstanceIfExists())
        mgr->PushEventMsg(EventMsg(GameEventType::ShowRankPopup, std::move(params), 0, 0));
    if (SoundMgr* sound = SoundMgr::Instance()) sound->PlaySound("new-record");
}

}  // namespace game
