#pragma once
// The two scenes: "PreGameScene" (boots the game manager) and "GameScene" (the run or race).

namespace assets {

void RegisterScenes();

}  // namespace assets
