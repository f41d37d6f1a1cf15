#pragma once
// The two UI root templates: "Prefabs/Ui/SceneUi/PreGameSceneUi" and
// "Prefabs/Ui/SceneUi/GameSceneUi", each with the "PopupParent" the popups open under; also
// registers the popup templates.

namespace assets {

void RegisterUiRoots();

}  // namespace assets
