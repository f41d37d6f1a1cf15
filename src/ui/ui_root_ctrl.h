#pragma once
// A scene's UI root: the root object of a UI template with its root controller. The creation
// step finds the scene's main camera and its screen fit (CameraResolution), the UI camera (the
// camera on the root's child "Camera") and names the root object "UI Root".
//
// The UI camera is orthographic, centred on the root, and shows the window in canvas units, so
// a point it unprojects is a canvas position; WorldToLumoPoint keeps it fitted to the window.

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "ui/i_ui_ctrl.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

namespace game {

class CameraResolution;

class UiRootCtrl : public IUiCtrl {
  public:
    void Awake() override;
    platform::Camera* mainCam() const;
    platform::Camera* UiCam() const;
    CameraResolution* camResolution() const;
    platform::SceneObject* uiRoot() const;
    void SetUiRoot(platform::SceneObject* root) { _uiRoot = root; }

    // Where on the UI camera's plane (world position) a world point is seen, for widgets that
    // follow world objects. When the main camera is letterboxed (CameraResolution's fixed mode)
    // each coordinate moves toward the centre by its share of the cut, never across it. Without
    // either camera the point comes back unchanged.
    platform::Vector3 WorldToLumoPoint(const platform::Vector3& worldPos);
    // The letterbox correction alone: each coordinate moves toward 0 by |coordinate × add|.
    static platform::Vector3 ShiftByScreenCut(platform::Vector3 p, float widthAdd, float heightAdd);

  protected:
    platform::Ref<platform::SceneObject> _uiRoot;
    platform::Ref<platform::Camera> _mainCam;
    platform::Ref<platform::Camera> _uiCam;
    platform::Ref<CameraResolution> _camResolution;

  private:
    void FitUiCam(platform::Camera& cam) const;
};

}  // namespace game
