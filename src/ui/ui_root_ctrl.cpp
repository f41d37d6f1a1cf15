/*
 * Finds a scene's cameras and maps world points onto the UI camera's plane. Awake looks the
 * cameras up, so SetUiRoot has to come first for the UI camera to be found there. WorldToLumoPoint
 * then refits the UI camera, carries the point across as viewport fractions, and pulls the result
 * in by the letterbox cut.
 */
#include "ui/ui_root_ctrl.h"

#include <cmath>

#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_root.h"
#include "util/camera_resolution.h"

namespace game {
namespace {

// Expects `by` to be at most |v|, or the result would change sign.
float TowardZero(float v, float by) {
    if (v > 0) return v - by;
    if (v < 0) return v + by;
    return v;
}

}  // namespace

platform::Camera* UiRootCtrl::mainCam() const {
    return _mainCam.Get();
}
platform::Camera* UiRootCtrl::UiCam() const {
    return _uiCam.Get();
}
CameraResolution* UiRootCtrl::camResolution() const {
    return _camResolution.Get();
}
platform::SceneObject* UiRootCtrl::uiRoot() const {
    return _uiRoot.Get();
}

void UiRootCtrl::Awake() {
    _mainCam = platform::Camera::main();
    _camResolution = _mainCam ? _mainCam->GetComponent<CameraResolution>() : nullptr;
    _uiCam = nullptr;
    if (platform::SceneObject* root = _uiRoot.Get())
        if (platform::Transform* child = root->transform().Find("Camera"))
            _uiCam = child->sceneObject().GetComponent<platform::Camera>();
    sceneObject().SetName("UI Root");
}

platform::Vector3 UiRootCtrl::ShiftByScreenCut(platform::Vector3 p, float widthAdd,
                                               float heightAdd) {
    // With widthAdd -0.25, x = -200 shifts by 50 to -150.
    p.x = TowardZero(p.x, std::fabs(p.x * widthAdd));
    p.y = TowardZero(p.y, std::fabs(p.y * heightAdd));
    return p;
}

void UiRootCtrl::FitUiCam(platform::Camera& cam) const {
    // The UI camera sees the part of the window the canvas is laid out in (the window less the
    // banner's strip, as the main camera's fit), centred on the canvas: half that part's height
    // in canvas units, the canvas being scaled uniformly into it.
    float scale = 0;
    // The distance on screen between canvas heights 0 and 1 is the pixels per canvas unit; fabs
    // makes the direction of y irrelevant.
    if (platform::SceneObject* root = _uiRoot.Get())
        if (const auto* ui = platform::ui::UiRoot::Of(*root))
            scale = std::fabs(ui->CanvasToScreen({0, 1}).y - ui->CanvasToScreen({0, 0}).y);
    // Without a usable scale the camera keeps its settings, and the division below is avoided.
    if (scale <= 0) return;
    cam.settings.orthographic = true;
    const float layoutH = CameraResolution::LayoutHeight();
    // A layout 1000 pixels high at 2 pixels per unit is 500 units, so the half height is 250.
    cam.settings.orthographicSize = layoutH * 0.5f / scale;
    if (layoutH > 0) cam.settings.aspect = static_cast<float>(platform::Screen::width()) / layoutH;
}

platform::Vector3 UiRootCtrl::WorldToLumoPoint(const platform::Vector3& worldPos) {
    platform::Camera* main = _mainCam.Get();
    platform::Camera* ui = _uiCam.Get();
    if (!main || !ui) return worldPos;
    // Refitted on each call, so a resized window is followed.
    FitUiCam(*ui);
    const platform::Vector3 vp = main->WorldToViewportPoint(worldPos);
    const platform::Vector3 p = ui->ViewportToWorldPoint({vp.x, vp.y, 0});
    const CameraResolution* fit = _camResolution.Get();
    return ShiftByScreenCut(p, fit ? fit->WidthAdd() : 0.0f, fit ? fit->HeightAdd() : 0.0f);
}

}  // namespace game
