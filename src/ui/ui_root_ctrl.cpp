#include "ui/ui_root_ctrl.h"

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace game {

platform::Camera* UiRootCtrl::mainCam() const { return _mainCam.Get(); }
platform::SceneObject* UiRootCtrl::uiRoot() const { return _uiRoot.Get(); }

void UiRootCtrl::Awake() {
    _mainCam = platform::Camera::main();
    sceneObject().SetName("UI Root");
}

}  // namespace game
