/*
 * Copies a stored position and rotation onto the main camera, relative to its parent.
 */
#include "sim/cam_transfom.h"

#include "platform/render/camera.h"

namespace game {

void CamTransfom::Apply() const {
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return;
    cam->transform().SetLocalPosition(_pos);
    cam->transform().SetLocalEulerAngles(_rot);
}

}  // namespace game
