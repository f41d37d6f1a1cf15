#pragma once
// A camera on a scene object: its settings, its place from the transform, the world/viewport/
// screen conversions and its post-process passes. Camera::main() is the first enabled camera
// marked main (else the first enabled camera); cameras draw by rising depth.

#include <memory>
#include <vector>

#include "platform/render/camera_state.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {

namespace render {
class Material;
class PostProcessPass;
}  // namespace render

class Camera : public Component {
  public:
    // Settings; position and rotation are taken from the transform by state().
    render::CameraState settings;
    int depth = 0;
    bool isMain = false;
    // The "Sky/Gradient" material drawn behind everything when settings.clear is Sky.
    std::shared_ptr<render::Material> sky;

    static Camera* main();
    // Enabled cameras, lowest depth first (ties in the order they were enabled). Valid until the
    // next camera is enabled or disabled.
    static const std::vector<Camera*>& allCameras();

    // The settings with the transform's world placement and the current screen size.
    render::CameraState state() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Passes run in the order added, on this camera's image. Not owned: the adder removes its
    // pass before it goes.
    void AddPass(render::PostProcessPass* pass);
    void RemovePass(render::PostProcessPass* pass);
    const std::vector<render::PostProcessPass*>& passes() const { return passes_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<render::PostProcessPass*> passes_;
};

}  // namespace platform
