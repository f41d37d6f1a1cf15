#pragma once
// The one long-lived object of the game: created on first use while the first scene boots, kept
// across every scene load. It owns the player state and the event bus and drives the application
// lifecycle: start-up, the per-frame bus dispatch, saving on pause and quit, the language, and
// every scene change (MoveScene).
//
// Saving. The player state is saved when the app goes to the background, when the manager is
// disabled, at quit, before every scene change, and every DashlineConfig::autosaveSec seconds of
// play (unscaled time), so a crash or a killed process costs at most that much progress.

#include <memory>
#include <string>

#include "core/dont_destroy_singleton.h"
#include "core/event_handle_delegate.h"
#include "core/event_msg.h"
#include "core/game_types.h"
#include "platform/scene/object.h"

namespace game {

class AdsCtrl;
struct DashlineConfig;
class EventHandler;
class GameInfo;
class GameScene;
class LabelEffectMgr;
class PreGameScene;
class RuntimeSprites;
class UiRootCtrl;
class VantaServiceCtrl;

class GameMgr : public DontDestroySingleton<GameMgr> {
  public:
    // Set when the application quits, at the start of the quit handler. The state is still saved
    // after it: the quit handler saves, and the manager's OnDisable that follows saves again.
    static inline bool Quited = false;

    GameMgr();
    ~GameMgr() override;

    // First-scene initialisation: adverts (set-up, then the banner), the language, attribution.
    // The UI root is not kept: the first scene's root needs nothing from the manager.
    void Init(PreGameScene& pregame, UiRootCtrl& ui);
    // Game-scene initialisation: the scene becomes current, 60 frames a second, no screen
    // sleep, the bus cleared (listeners and queued messages), the game UI root kept.
    void Init(GameScene& scene, UiRootCtrl& ui);

    void RegisterEventListener(GameEventType type, EventListener listener);
    void UnregisterEventListener(GameEventType type, const EventListener& listener);
    void PushEventMsg(EventMsg msg);

    // Every scene change: save, close every popup, clear the bus, load the scene asynchronously.
    void MoveScene(const std::string& targetSceneName, bool skipLoading);

    void SetInitLangType();
    void SetLangType(LangType type);

    // The build settings, read once when the manager is made.
    const DashlineConfig& config() const { return *_config; }
    EventHandler* eventHandler() const;
    GameInfo& gameInfo() const { return *_gameInfo; }
    // The floating labels; their idle lists are forgotten when the in-game UI starts.
    LabelEffectMgr& labelEffectMgr() const { return *_labelEffectMgr; }
    AdsCtrl& adsCtrl() const { return *_adsCtrl; }
    VantaServiceCtrl& vantaCtrl() const { return *_vantaCtrl; }
    // The game scene now running, or null (the first scene, between loads).
    GameScene* scene() const;
    void SetScene(GameScene* scene);
    LangType langType() const { return _langType; }
    bool isInGameUi() const { return _isInGameUi; }
    UiRootCtrl* gameUi() const;
    // The game scene's sprite set, handed over by Init.
    RuntimeSprites* PlayableAtlas() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

  protected:
    void SingletonAwaked() override;
    void QuitHandler() override;

  private:
    // The player state once it is set up, else null (a broken table stopped its set-up).
    GameInfo* playerState() const;
    platform::Routine FocusWait();
    platform::Routine LoadScene(std::string name);
    // Configured and started once per process (the first scene never loads again).
    void StartAttribution();

    platform::Ref<EventHandler> _eventHandler;
    std::unique_ptr<const DashlineConfig> _config;  // first: the parts below are made from it
    std::unique_ptr<GameInfo> _gameInfo;
    std::unique_ptr<LabelEffectMgr> _labelEffectMgr;
    std::unique_ptr<AdsCtrl> _adsCtrl;
    std::unique_ptr<VantaServiceCtrl> _vantaCtrl;
    platform::Ref<GameScene> _scene;
    platform::Ref<UiRootCtrl> _gameUi;
    platform::Ref<RuntimeSprites> _playableAtlas;
    LangType _langType = LangType::Kr;
    bool _isInGameUi = false;
    double _autosaveSec = 0;
    double _sinceAutosaveSec = 0;
    bool _toldSavingStopped = false;
};

}  // namespace game
