#include "assets/segment_props.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace assets {

void SegmentProps::Refresh() {
    const platform::Transform* piece = transform().parent();
    const bool mirrored = piece != nullptr && piece->localScale().x < 0;
    if (auto* r = litRenderer.Get()) r->mesh = lit[mirrored ? 1 : 0];
    if (auto* r = glowRenderer.Get()) r->mesh = glow[mirrored ? 1 : 0];
    if (mirrored != mirrored_) {
        // Reflect each spinning part across the piece's centre plane: x flips, and so does the
        // sense of its rotation about y and z.
        for (platform::Transform* child : transform().children()) {
            platform::Vector3 p = child->localPosition();
            p.x = -p.x;
            child->SetLocalPosition(p);
            platform::Quaternion q = child->localRotation();
            q.y = -q.y;
            q.z = -q.z;
            child->SetLocalRotation(q);
        }
    }
    mirrored_ = mirrored;
}

void SegmentProps::LateUpdate() {
    const platform::Camera* cam = platform::Camera::main();
    const platform::Transform* piece = transform().parent();
    if (cam == nullptr || piece == nullptr) return;
    const platform::Transform& ct = cam->transform();
    platform::Vector3 ahead = ct.forward();
    ahead.y = 0;
    const float len = glm::length(ahead);
    if (len < 1e-4f) return;
    // The piece runs from its origin along its own heading for `length`.
    const float farEnd = glm::dot(piece->position() - ct.position(), ahead / len) + length;
    const bool hide = farEnd < -kMarginBehind;
    if (hide == hidden_) return;
    hidden_ = hide;
    for (auto& r : renderers)
        if (platform::MeshRenderer* m = r.Get()) m->SetEnabled(!hide);
}

}  // namespace assets
