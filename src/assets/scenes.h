#pragma once
// The boot scene "PreGameScene" (boots the game manager); "GameScene" (the run or race) is built
// by GameSceneBuilder.

namespace assets {

void RegisterScenes();

}  // namespace assets
