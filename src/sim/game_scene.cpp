#include "sim/game_scene.h"

#include "core/const_helper.h"
#include "sim/scene_module.h"

namespace game {

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

std::string_view GameScene::uiTemplatePath() const { return ConstHelper::kGameSceneUiPfPath; }

void GameScene::SetSpeed() {}
void GameScene::StartDash() {}
CharacterController* GameScene::CreateNpc(Res::LoaderType, const std::string&) { return nullptr; }
void GameScene::CreateTrainerAndSetCam(const std::string&) {}
void GameScene::ResetCharacter() {}
void GameScene::LoadTheme(const std::string&) {}
void GameScene::ReloadArena(const std::string&) {}
void GameScene::PlayGame() {}
void GameScene::SetCam() {}
void GameScene::Awake() {}
void GameScene::Start() {}
void GameScene::Update() {}
void GameScene::OnDestroy() {}

}  // namespace game
