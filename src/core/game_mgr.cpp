/*
 * Ties start-up, the frame loop and shutdown to one object that outlives the scenes.
 * SingletonAwaked adds the bus and sets up the player state; the two Init overloads then mark
 * whether the game UI is up, and MoveScene dismantles the old scene before the next one loads.
 * Update dispatches queued messages before it advances the state and the autosave. The bus and the
 * UI root are fetched through Ref and tested for null before they are called.
 */
#include "core/game_mgr.h"

#include "core/contents_util.h"
#include "core/dashline_config.h"
#include "core/event_handler.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/table_load_error.h"
#include "fx/label_effect_mgr.h"
#include "fx/runtime_sprites.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/world.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/sdk_pump.h"
#include "platform/store/data_dir_lock.h"
#include "platform/time/time.h"
#include "services/ads_ctrl.h"
#include "services/vanta_service_ctrl.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/save_mgr.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_manager.h"
#include "ui/ui_root_ctrl.h"

namespace game {

// Members are built in declaration order, not in the order written here, so _config has to stay
// declared ahead of the two controllers that dereference it.
GameMgr::GameMgr()
    : _config(std::make_unique<DashlineConfig>(DashlineConfig::Load())),
      _gameInfo(std::make_unique<GameInfo>()),
      _labelEffectMgr(std::make_unique<LabelEffectMgr>()),
      _adsCtrl(std::make_unique<AdsCtrl>(*_config)),
      _vantaCtrl(std::make_unique<VantaServiceCtrl>(*_config)) {}
// Defined here, where the owned classes are complete; unique_ptr cannot delete a type that is only
// forward-declared.
GameMgr::~GameMgr() = default;

void GameMgr::SingletonAwaked() {
    _eventHandler = sceneObject().AddComponent<EventHandler>();
    // The outside services answer and play their adverts in this object's frames.
    sceneObject().AddComponent<platform::sdk::SdkPump>();
    _autosaveSec = _config->autosaveSec;
    try {
        // Only a TableLoadError is absorbed. After one, playerState() returns null, so the
        // per-frame update, autosave and pause handling skip the state while the bus keeps
        // working.
        _gameInfo->FirstSetting();
    } catch (const TableLoadError& e) {
        // The state stays unsaveable (GameInfo), so the save on disk is left as it was.
        platform::Debug::LogError(std::string("state: cannot set up the player state: ") +
                                  e.what());
    }
}

void GameMgr::Init(PreGameScene&, UiRootCtrl&) {
    _isInGameUi = false;
    _adsCtrl->Init(gameUi());
    StartRoutine(_adsCtrl->RequestBanner());
    SetInitLangType();
    StartAttribution();
    _vantaCtrl->StartOnline();
}

void GameMgr::StartAttribution() {
    const platform::sdk::AttributionConfig config{
        .appToken = _config->attributionAppToken,
        .environment = platform::sdk::AttributionEnvironment::Production,
        .allowSuppressLogLevel = true,
        .logLevel = platform::sdk::AttributionLogLevel::Info,
        .eventBufferingEnabled = true,
    };
    // The component goes on the manager's own object, so it survives scene loads; a second call
    // would add a second one.
    sceneObject().AddComponent<platform::sdk::Attribution>()->StartSdk(config);
}

void GameMgr::Init(GameScene& scene, UiRootCtrl& ui) {
    _isInGameUi = true;
    _scene = &scene;
    platform::Application::SetTargetFrameRate(60);
    platform::Application::SetNeverSleep(true);
    // Listeners registered before this point are lost, so the new scene's objects have to register
    // after it.
    if (auto* bus = _eventHandler.Get()) bus->Clear();
    _gameUi = &ui;
    _playableAtlas = scene._playableAtlas;
    _labelEffectMgr->Init(&ui);
}

RuntimeSprites* GameMgr::PlayableAtlas() const {
    return _playableAtlas.Get();
}

UiRootCtrl* GameMgr::gameUi() const {
    return _gameUi.Get();
}

EventHandler* GameMgr::eventHandler() const {
    return _eventHandler.Get();
}

GameScene* GameMgr::scene() const {
    return _scene.Get();
}
void GameMgr::SetScene(GameScene* scene) {
    _scene = scene;
}

void GameMgr::RegisterEventListener(GameEventType type, EventListener listener) {
    if (auto* bus = _eventHandler.Get()) bus->RegisterEventListener(type, listener);
}

void GameMgr::UnregisterEventListener(GameEventType type, const EventListener& listener) {
    if (auto* bus = _eventHandler.Get()) bus->UnregisterEventListener(type, listener);
}

void GameMgr::PushEventMsg(EventMsg msg) {
    if (auto* bus = _eventHandler.Get()) bus->PushEventMsg(std::move(msg));
}

void GameMgr::MoveScene(const std::string& targetSceneName, bool) {
    // Black out first, so nothing of the old scene shows while it is taken down.
    if (_isInGameUi)
        if (auto* gameUi = dynamic_cast<GameUiCtrl*>(_gameUi.Get())) gameUi->FadeActive();
    _gameInfo->SaveData();
    if (PopupManager* popups = PopupManager::Instance()) popups->ForceHidePopup();
    if (auto* bus = _eventHandler.Get()) bus->Clear();
    if (UiRootCtrl* ui = _gameUi.Get()) ui->Uninit();
    StartRoutine(LoadScene(targetSceneName));
}

// The name is taken by value so the coroutine frame owns it; a reference could dangle after the
// first suspension, once MoveScene has returned.
platform::Routine GameMgr::LoadScene(std::string name) {
    auto op = world().LoadSceneAsync(std::move(name));
    while (!op->isDone) co_await platform::NextFrame{};
}

void GameMgr::SetInitLangType() {
    bool forcedEng = false;
    try {
        // If this throws, forcedEng stays false and the device language decides; when it is true,
        // the device is not asked.
        forcedEng = ResourceMgrUtil::SettingLoader()._forcedEng;
    } catch (const TableLoadError& e) {
        platform::Debug::LogError(std::string("lang: no settings table, the device chooses: ") +
                                  e.what());
    }
    const LangType type =
        forcedEng
            ? LangType::En
            : ContentsUtil::GetLangType(DeviceLanguage{platform::Application::systemLanguage()});
    SetLangType(type);
    _langType = type;
}

void GameMgr::SetLangType(LangType type) {
    // Set before the reload, so a table loader that asks langType() gets the new language. After a
    // failed reload the choice still stands and is saved.
    _langType = type;
    if (ResourceMgr* res = ResourceMgr::Instance()) {
        try {
            res->ReloadLanguageTables();
        } catch (const TableLoadError& e) {
            platform::Debug::LogError(std::string("lang: ") + e.what());
        }
    }
    SaveMgr::SaveLanguage(ContentsUtil::GetLangString(_langType));
    AdsCtrl::ApplyCaptions();
}

GameInfo* GameMgr::playerState() const {
    return _gameInfo->isSetUp() ? _gameInfo.get() : nullptr;
}

void GameMgr::Update() {
    if (auto* bus = _eventHandler.Get()) bus->DispatchEventMsg();
    GameInfo* state = playerState();
    if (!state) return;
    state->Update();
    _vantaCtrl->Update();
    // Another game took the data folder (deleted under this one and made again by the other):
    // nothing is saved from here on, and the player is told so once, in the game scene.
    if (!_toldSavingStopped && _isInGameUi && platform::DataDirLock::Lost()) {
        _toldSavingStopped = true;
        ContentsUtil::ShowMsgPopup(PopupBtType::kOk, "save_stopped", "", nullptr);
    }
    // Zero or less turns autosave off. The counter drops any excess: with an interval of 30, 29.9
    // plus a 0.2 second frame gives 30.1, saves, and restarts from 0.
    if (_autosaveSec > 0) {
        _sinceAutosaveSec += platform::Time::unscaledDeltaTime();
        if (_sinceAutosaveSec >= _autosaveSec) {
            _sinceAutosaveSec = 0;
            state->SaveData();
        }
    }
}

void GameMgr::OnEnable() {
    StartRoutine(FocusWait());
}

void GameMgr::OnDisable() {
    if (GameInfo* state = playerState()) state->OnApplicationPause(true);
}

void GameMgr::OnApplicationFocus(bool focus) {
    if (focus) StartRoutine(FocusWait());
}

void GameMgr::OnApplicationPause(bool pause) {
    if (!pause) return;
    if (GameInfo* state = playerState()) state->OnApplicationPause(true);
    _vantaCtrl->FlushAnalytics();
}

// Holds the focus notice back until the game UI starts; once it is up, the loop is skipped and the
// state is told without waiting a frame.
platform::Routine GameMgr::FocusWait() {
    while (!_isInGameUi) co_await platform::NextFrame{};
    if (GameInfo* state = playerState()) state->OnApplicationFocus(true);
}

void GameMgr::QuitHandler() {
    Quited = true;
    // The bus is destroyed and its Ref cleared, so later register, unregister and push calls find
    // null and do nothing. The base handler runs last, after the save.
    if (auto* bus = _eventHandler.Get()) world().DestroyImmediate(bus);
    _eventHandler.Reset();
    _gameInfo->SaveData();
    DontDestroySingleton<GameMgr>::QuitHandler();
}

}  // namespace game
