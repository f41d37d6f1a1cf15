// GameScene: wake-up and start; speeds and dash; figures and camera; per-frame step.
// The track streaming, clouds and themes are in game_scene_streaming.cpp.

#include "sim/game_scene.h"

#include <algorithm>

#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/character.h"
#include "data/racer.h"
#include "data/racer_loader.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "data/table_load_error.h"
#include "data/trainer.h"
#include "fx/motion_trail.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "services/sound_mgr.h"
#include "sim/dash_key_input.h"
#include "sim/normal_scene_module.h"
#include "sim/race_scene_module.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"

namespace game {

using platform::Vector3;

// Defined here rather than in the header because the module's unique_ptr needs the complete
// SceneModule type, which the header only forward-declares.
GameScene::GameScene() = default;
GameScene::~GameScene() = default;

std::string_view GameScene::uiTemplatePath() const {
    return ConstHelper::kGameSceneUiPfPath;
}

// Called from Awake, not from the constructor, so an override in a derived scene takes effect.
std::unique_ptr<SceneModule> GameScene::CreateModule() const {
    if (GameMgrUtil::gameInfo().gamePageType() == GamePageType::Lobby)
        return std::make_unique<NormalSceneModule>();
    return std::make_unique<RaceSceneModule>();
}

// ---- Wake-up and start ----------------------------------------------------------------------

void GameScene::Awake() {
    _segments.reserve(_desiredSegmentCount + 2);
    _pastSegments.reserve(_desiredSegmentCount * 4);
    // A second DashKeyInput would send each key press to StartDash twice, so one already on the
    // object is kept.
    if (!GetComponent<DashKeyInput>()) sceneObject().AddComponent<DashKeyInput>();
    if (GameMgr* mgr = GameMgr::InstanceIfExists()) mgr->SetScene(this);
    _module = CreateModule();
    try {
        _module->Awake(*this);
        SetCam();
    } catch (const TableLoadError& e) {
        // The loaders refused a table: nothing can be built, the scene stays idle.
        platform::Debug::LogError(std::string("scene: cannot build the arena: ") + e.what());
    }
}

void GameScene::Start() {
    try {
        // A camera created after the scene object was not there to be placed when we woke.
        SetCam();
        // The race distance starts at -1, so this first computation is also the one that asks the
        // module for it.
        SetSpeed();
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("scene: cannot compute the speeds: ") + e.what());
    }
    _distanceTraveled = 0;
    StartUi();
}

void GameScene::StartUi() {
    const std::string path(uiTemplatePath());
    auto tpl = platform::Resources::Load<platform::ObjectTemplate>(path);
    platform::SceneObject* root =
        tpl ? world().Instantiate(tpl.get(), Vector3(0, 0, 0), platform::math::Identity())
            : nullptr;
    GameUiCtrl* ui = root ? root->GetComponent<GameUiCtrl>() : nullptr;
    if (!ui) {
        // A root without a GameUiCtrl is removed at once, so a failed start leaves no half-working
        // UI in the world.
        if (root) world().DestroyImmediate(root);
        // Without its UI the scene still runs; whoever built it starts the play (PlayGame).
        platform::Debug::LogError("scene: no game UI root at \"" + path + "\"");
        return;
    }
    // The manager learns of the scene and the UI before the UI initialises itself.
    if (GameMgr* mgr = GameMgr::Instance()) mgr->Init(*this, *ui);
    ui->Init();
    // The UI root lives and dies with this scene, so the callback never outlives it.
    ui->onStarted = [this] { PlayGame(); };
}

void GameScene::OnDestroy() {
    // Clears the manager's pointer only while it still names this scene. If another scene has
    // registered in its Awake in the meantime, its entry stays.
    if (GameMgr* mgr = GameMgr::InstanceIfExists(); mgr && mgr->scene() == this)
        mgr->SetScene(nullptr);
}

void GameScene::PlayGame() {
    GameInfo& info = GameMgrUtil::gameInfo();
    // Only the lobby starts the clock here. For a race this call just marks the game info as
    // playing, and StepRun stays off until TimeMgr reports play.
    if (info.gamePageType() == GamePageType::Lobby) {
        TimeMgr::PlayGame();
        TimeMgr::UnpauseGame();
    }
    info.Play();
}

// ---- Speeds and dash ------------------------------------------------------------------------

void GameScene::SetSpeed() {
    if (!_module) return;
    // Two speeds come out of one sum: _realSpeed is uncapped and drives the distances that count,
    // _speed is capped and drives movement along the pieces. With a cap of 30 and a sum of 50, the
    // runner passes 30 units of track per second while 50 are credited.
    double real = _module->GetBenefit(StatType::V);
    if (_isDash) real += _module->GetBenefit(StatType::TAPV);
    _realSpeed = real;
    _speed = static_cast<float>(std::min(real, ResourceMgrUtil::SettingLoader()._maxSpeed));
    // Asked for only while no positive distance is known, so later speed changes during a dash
    // leave the goal where it is.
    if (_raceDistance <= 0) _raceDistance = _module->GetDistance();
}

void GameScene::StartDash() {
    if (_isDash || !_module || !GameMgrUtil::gameInfo().battleInfo().CanRunning()) return;
    // The flag must be set before SetSpeed, which adds the tap speed only while it is true.
    _isDash = true;
    SetSpeed();
    if (auto* runner = _characterController.Get()) runner->StartDash();
    if (!GameMgrUtil::gameInfo().etcInfo().EffectOff()) {
        if (auto* trail = _motionTrail.Get()) {
            // The trail's lifetime is refreshed at each dash because the module decides the
            // duration.
            trail->EffectLifeTime = static_cast<float>(_module->DashDuration());
            trail->SetEnabled(true);
        }
    }
    if (SoundMgr* sound = SoundMgr::Instance()) sound->PlaySound("slide");
}

void GameScene::UpdateDash() {
    if (!_isDash) return;
    _currDashSec += platform::Time::deltaTime();
    // The timer counts frame time, so a dash ends on the first frame that reaches the duration and
    // may overrun it by part of a frame.
    if (_module->DashDuration() <= _currDashSec) ResetDash();
}

// Does nothing without a running dash, which lets StepRun call it on every resting frame. The flag
// is cleared before SetSpeed so that the tap speed drops out of the new sum.
void GameScene::ResetDash() {
    if (!_isDash) return;
    _isDash = false;
    _currDashSec = 0;
    SetSpeed();
    if (auto* runner = _characterController.Get()) runner->EndDash();
    if (auto* trail = _motionTrail.Get()) trail->SetEnabled(false);
}

// ---- Figures and camera ---------------------------------------------------------------------

CharacterController* GameScene::CreateNpc(Res::LoaderType type, const std::string& id) {
    // Looks up the record first, then builds the figure, then its model. Each failure destroys
    // what was built so far and still appends an empty handle, so every path adds exactly one
    // entry to _npcCtrls.
    const std::string* path = nullptr;
    if (type == Res::LoaderType::Trainer) {
        if (const Res::Trainer* t = ResLookup::Trainer(id)) path = &t->_pfPath;
    } else if (ResourceMgr* res = ResourceMgr::Instance()) {
        if (const Res::Racer* r = res->racerLoader().GetData(id)) path = &r->_pfPath;
    }
    if (!path) {
        platform::Debug::LogError(
            "scene: no " + std::string(type == Res::LoaderType::Trainer ? "trainer" : "racer") +
            " \"" + id + "\" for a figure");
        _npcCtrls.emplace_back();  // keeps later figures on their own slot or lane
        return nullptr;
    }
    platform::SceneObject* obj = _npcTemplate ? world().Instantiate(_npcTemplate.get()) : nullptr;
    CharacterController* ctrl = obj ? obj->GetComponent<CharacterController>() : nullptr;
    if (!ctrl) {
        if (obj) world().DestroyImmediate(obj);
        platform::Debug::LogError("scene: the figure template has no CharacterController");
        _npcCtrls.emplace_back();
        return nullptr;
    }
    Character* model = InstantiateModel(*path);
    if (!model) {
        // The figure already exists at this point and would otherwise stay in the world without a
        // model.
        world().DestroyImmediate(obj);
        _npcCtrls.emplace_back();
        return nullptr;
    }
    ctrl->SetCharacter(model);
    ctrl->Init();
    ctrl->Begin();
    // Trainers run from the moment they appear; racers are not started here.
    if (type == Res::LoaderType::Trainer) ctrl->StartRunning();
    _npcCtrls.emplace_back(ctrl);
    return ctrl;
}

// The Character must sit on the template's root object. On null the caller owns no object, as
// anything instantiated has been destroyed already.
Character* GameScene::InstantiateModel(const std::string& path) {
    platform::SceneObject* obj =
        ResourceMgr::InstantiateGameObj(path, Vector3(0, 0, 0), platform::math::Identity());
    Character* model = obj ? obj->GetComponent<Character>() : nullptr;
    if (!model) {
        if (obj) world().DestroyImmediate(obj);
        platform::Debug::LogError("scene: no character model at \"" + path + "\"");
    }
    return model;
}

void GameScene::CreateTrainerAndSetCam(const std::string& id) {
    CreateNpc(Res::LoaderType::Trainer, id);
    // The lobby placement depends on the trainer count, so the camera is placed again after a
    // hire.
    SetCam();
}

void GameScene::ResetCharacter() {
    CharacterController* runner = _characterController.Get();
    if (!runner) return;
    // The runner is reset before the new model is looked up, so the returns below leave it reset
    // but without a new model set.
    runner->ResetCharacter();
    const int32_t used = GameMgrUtil::gameInfo().storeInfo().UsedCharacter();
    const Res::Character* record = ResLookup::Character(used);
    if (!record) {
        platform::Debug::LogError("scene: no character " + std::to_string(used) +
                                  " for the runner");
        return;
    }
    Character* model = InstantiateModel(record->_pfPath);
    if (!model) return;
    model->SetupAccesory(0);
    runner->SetCharacter(model);
    runner->Init();
    runner->sceneObject().SetActive(true);
    runner->Begin();
    if (auto* trail = _motionTrail.Get()) {
        // The trail works from the model's mesh and the character's colours, so a model swap has
        // to hand over both.
        trail->TargetSkinMesh = model->_mesh;
        trail->SetColor("_Color", record->_color);
        trail->SetColor("_Color2", record->_color2);
    }
}

void GameScene::SetCam() {
    if (GameMgrUtil::gameInfo().gamePageType() != GamePageType::Lobby) {
        _raceCamTransform.Apply();
        return;
    }
    const int32_t n = GameMgrUtil::gameInfo().invenInfo().GetTrainerCount();
    // With no trainer hired or no placement set up, the camera stays where it is; this also keeps
    // the subtraction below from going under zero.
    if (n < 1 || _camTransforms.empty()) return;
    // More trainers than placements is a scene set-up fault; the widest placement is the best fit.
    const size_t i = std::min(static_cast<size_t>(n), _camTransforms.size()) - 1;
    // With 2 trainers and 3 placements the index is 1; with 5 trainers it is min(5, 3) - 1 = 2,
    // the last entry.
    _camTransforms[i].Apply();
}

std::string GameScene::ArenaIdForLog() const {
    const GameInfo& info = GameMgrUtil::gameInfo();
    return info.gamePageType() == GamePageType::Lobby ? info.invenInfo().UsedArena()
                                                      : info.invenInfo().CurrArena();
}

// ---- Per-frame step -------------------------------------------------------------------------

void GameScene::Update() {
    // Track and clouds are filled before the play check, so the scenery is there while the run has
    // not started or is paused.
    TopUpTrack();
    TopUpClouds();
    if (!TimeMgr::IsPlaying() || !_module) return;
    if (!onUpdateTimeForUi.empty()) onUpdateTimeForUi.Invoke(0);
    StepRun();
}

// One frame of the run: choose running or resting, age the dash, advance the distances, let the
// module settle the distance, then move everything. The movement comes last because it reads
// _currentSegmentDistance as advanced here.
void GameScene::StepRun() {
    BattleInfo& battle = GameMgrUtil::gameInfo().battleInfo();
    if (battle.CanRunning() && _distanceTraveled < _raceDistance) {
        if (auto* runner = _characterController.Get()) runner->StartRunning();
        // Resting leaves _speed at the module's default, so a value at or below it means the full
        // speed has to be computed again. Above it, the speed stays as SetSpeed last left it.
        if (_speed <= _module->DefualtSpeed()) SetSpeed();
        battle.ConsumeHp();
    } else {
        // Reached when the runner is exhausted or the goal is passed. ResetDash goes first because
        // it recomputes both speeds, which the default then overwrites; in the other order an
        // ending dash would leave the full speed in place for this frame.
        ResetDash();
        battle.RecoveryHp();
        _speed = _module->DefualtSpeed();
        _realSpeed = _module->DefualtSpeed();
    }
    UpdateDash();
    // Tested again on its own because a resting runner still advances at the default speed. Only
    // reaching the goal stops the four distances.
    if (_distanceTraveled < _raceDistance) {
        const float step = platform::Time::fixedDeltaTime();
        _currentZoneDistance += _speed * step;
        _currentSegmentDistance += _speed * step;
        _distanceTraveled += _realSpeed * step;
        _totalDistance += _realSpeed * step;
    }
    // The module has the last word on the distance: the lobby returns 0 after a payout, which
    // restarts it. _totalDistance was added to separately and keeps growing.
    _distanceTraveled = _module->Update();
    _runningTime += platform::Time::deltaTime();
    MoveCharacterAndTrack();
}

}  // namespace game
