#include "core/game_mgr.h"

#include "core/contents_util.h"
#include "core/event_handler.h"
#include "platform/app/application.h"
#include "platform/scene/world.h"

namespace game {

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

void GameMgr::SingletonAwaked() {
    _eventHandler = sceneObject().AddComponent<EventHandler>();
}

void GameMgr::Init(PreGameScene&) {
    _isInGameUi = false;
    SetInitLangType();
}

EventHandler* GameMgr::eventHandler() const { return _eventHandler.Get(); }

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
    if (auto* bus = _eventHandler.Get()) bus->Clear();
    StartRoutine(LoadScene(targetSceneName));
}

platform::Routine GameMgr::LoadScene(std::string name) {
    auto op = world().LoadSceneAsync(std::move(name));
    while (!op->isDone) co_await platform::NextFrame{};
}

void GameMgr::SetInitLangType() {
    const LangType type = ContentsUtil::GetLangType(DeviceLanguage{platform::Application::systemLanguage()});
    SetLangType(type);
    _langType = type;
}

void GameMgr::SetLangType(LangType type) { _langType = type; }

void GameMgr::Update() {
    if (auto* bus = _eventHandler.Get()) bus->DispatchEventMsg();
}

void GameMgr::OnEnable() { StartRoutine(FocusWait()); }

void GameMgr::OnDisable() {}

void GameMgr::OnApplicationFocus(bool focus) {
    if (focus) StartRoutine(FocusWait());
}

void GameMgr::OnApplicationPause(bool) {}

platform::Routine GameMgr::FocusWait() {
    while (!_isInGameUi) co_await platform::NextFrame{};
}

void GameMgr::QuitHandler() {
    Quited = true;
    if (auto* bus = _eventHandler.Get()) world().DestroyImmediate(bus);
    _eventHandler.Reset();
    DontDestroySingleton<GameMgr>::QuitHandler();
}

}  // namespace game
