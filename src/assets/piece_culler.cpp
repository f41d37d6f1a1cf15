/*
 * Each late update finds how far the piece's far end lies behind the camera along its level
 * heading, and touches the renderers only when that answer changes.
 */
#include "assets/piece_culler.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace assets {

void PieceCuller::LateUpdate() {
    const platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) return;
    const platform::Transform& ct = cam->transform();
    platform::Vector3 ahead = ct.forward();
    ahead.y = 0;
    const float len = glm::length(ahead);
    // Looking straight up or down leaves no level heading, so the last state stands.
    if (len < 1e-4f) return;
    const platform::Vector3 toPiece = transform().position() - ct.position();
    // The piece runs from its origin along its own heading for `length`.
    const float farEnd = glm::dot(toPiece, ahead / len) + length;
    // Camera at z 50 facing +z, piece at z 30 with length 12: 30 - 50 + 12 = -8, below -6, so it
    // hides.
    const bool hide = farEnd < -kMarginBehind;
    if (hide == hidden_) return;
    hidden_ = hide;
    for (auto& r : renderers)
        if (platform::MeshRenderer* m = r.Get()) m->SetEnabled(!hide);
}

}  // namespace assets
