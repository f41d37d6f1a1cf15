#pragma once
// The one long-lived object of the game: created on first use while the first scene boots, kept
// across every scene load. It owns the event bus and drives the application lifecycle:
// start-up, the per-frame bus dispatch, saving on pause and quit, the language, and every scene
// change (MoveScene).

#include <string>

#include "core/dont_destroy_singleton.h"
#include "core/event_handle_delegate.h"
#include "core/event_msg.h"
#include "core/game_types.h"
#include "platform/scene/object.h"

namespace game {

class EventHandler;
class GameScene;
class PreGameScene;

class GameMgr : public DontDestroySingleton<GameMgr> {
public:
    // Set when the application quits; nothing is created or saved after that.
    static inline bool Quited = false;

    GameMgr();
    ~GameMgr() override;

    // First-scene initialisation: language and the start-up services.
    void Init(PreGameScene& pregame);

    void RegisterEventListener(GameEventType type, EventListener listener);
    void UnregisterEventListener(GameEventType type, const EventListener& listener);
    void PushEventMsg(EventMsg msg);

    // Every scene change: save, clear the bus, load the scene asynchronously.
    void MoveScene(const std::string& targetSceneName, bool skipLoading);

    void SetInitLangType();
    void SetLangType(LangType type);

    EventHandler* eventHandler() const;
    LangType langType() const { return _langType; }
    bool isInGameUi() const { return _isInGameUi; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

protected:
    void SingletonAwaked() override;
    void QuitHandler() override;

private:
    platform::Routine FocusWait();
    platform::Routine LoadScene(std::string name);

    platform::Ref<EventHandler> _eventHandler;
    LangType _langType = LangType::Kr;
    bool _isInGameUi = false;
};

}  // namespace game
