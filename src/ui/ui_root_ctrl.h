#pragma once
// A scene's UI root: the root object of a UI template with its root controller. The creation
// step finds the scene's main camera and names the root object "UI Root".

#include "platform/scene/object.h"
#include "ui/i_ui_ctrl.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

namespace game {

class UiRootCtrl : public IUiCtrl {
public:
    void Awake() override;
    platform::Camera* mainCam() const;
    platform::SceneObject* uiRoot() const;
    void SetUiRoot(platform::SceneObject* root) { _uiRoot = root; }

protected:
    platform::Ref<platform::SceneObject> _uiRoot;
    platform::Ref<platform::Camera> _mainCam;
};

}  // namespace game
