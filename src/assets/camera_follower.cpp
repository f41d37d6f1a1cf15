/*
 * Moves its object to the main camera's position on each late update, with height and heading
 * optional; without a main camera the object stays where it is.
 */
#include "assets/camera_follower.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace assets {

void CameraFollower::LateUpdate() {
    platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) return;
    const platform::Transform& ct = cam->transform();
    platform::Vector3 p = ct.position();
    if (!followHeight) p.y = groundY;
    transform().SetPosition(p);
    if (followYaw) {
        const platform::Vector3 f = ct.forward();
        // Pitch drops out because f.y is ignored. Forward (1, 0, 0) gives 90 degrees and the
        // quaternion (0.707, 0, 0.707, 0), w first.
        const float yaw = std::atan2(f.x, f.z);
        transform().SetRotation(
            platform::Quaternion(std::cos(yaw * 0.5f), 0, std::sin(yaw * 0.5f), 0));
    }
}

}  // namespace assets
