#pragma once
// The two UI root templates: "Prefabs/Ui/SceneUi/PreGameSceneUi" and
// "Prefabs/Ui/SceneUi/GameSceneUi".

namespace assets {

void RegisterUiRoots();

}  // namespace assets
