/*
 * Keeps the enabled cameras in one shared list and turns a camera's settings and transform into
 * the state used for projection. OnEnable and OnDisable maintain the list, which main and
 * allCameras read; the point conversions build a fresh state on every call, so they follow the
 * current transform.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/app/application.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// The first flagged camera in list order wins; with none flagged the front of the list is
// returned, and null when no camera is enabled.
Camera* Camera::main() {
    for (Camera* c : EnabledCameras())
        if (c->isMain) return c;
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    list.push_back(this);
    // Cameras of equal depth stay in the order they were enabled. Sorting happens only here, so a
    // later change of depth does not move a camera until one is enabled.
    std::stable_sort(list.begin(), list.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

render::CameraState Camera::state() const {
    render::CameraState s = settings;
    s.position = transform().position();
    s.rotation = transform().rotation();
    // The screen size goes into the copy only, so settings stays unset and the next call picks up
    // a resized screen.
    if (s.targetSize.x <= 0 || s.targetSize.y <= 0)
        s.targetSize = {Screen::width(), Screen::height()};
    return s;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    return state().WorldToViewportPoint(w);
}
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    return state().ViewportToWorldPoint(v);
}
Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
    return state().WorldToScreenPoint(w);
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return state().ScreenToWorldPoint(s);
}
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return state().ScreenToViewportPoint(s);
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return state().ViewportToScreenPoint(v);
}

void Camera::AddPass(render::PostProcessPass* pass) {
    if (pass && std::find(passes_.begin(), passes_.end(), pass) == passes_.end())
        passes_.push_back(pass);
}

void Camera::RemovePass(render::PostProcessPass* pass) {
    passes_.erase(std::remove(passes_.begin(), passes_.end(), pass), passes_.end());
}

}  // namespace platform
