/*
 * Resets the object to the origin each frame until the main camera's z passes kRetireCameraZ, then
 * disables its renderer and leaves LateUpdate idle from then on.
 */
#include "assets/start_apron.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace assets {

void StartApron::Place() {
    transform().SetPositionAndRotation(platform::Vector3(0, 0, 0), platform::math::Identity());
}

void StartApron::LateUpdate() {
    if (retired_) return;
    Place();
    const platform::Camera* cam = platform::Camera::main();
    // Without a main camera the apron stays in use, and at exactly z 30 it is still shown.
    if (cam != nullptr && cam->transform().position().z > kRetireCameraZ) {
        if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
        retired_ = true;
    }
}

}  // namespace assets
