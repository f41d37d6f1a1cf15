#include "assets/segment_props.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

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

namespace {

// Where the main camera stands and looks along the ground, worked out once per frame for every
// piece: a race lays hundreds of pieces, and the camera hangs under the runner, so each reading
// walks its parent chain. Nothing moves the camera after the frame's updates.
struct CameraOnGround {
    int64_t frame = -1;
    platform::ObjectId camera;
    bool level = false;  // false when the camera looks straight up or down
    platform::Vector3 position{0}, ahead{0};
};

const CameraOnGround* CameraThisFrame() {
    static CameraOnGround cached;
    const platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) return nullptr;
    const int64_t frame = platform::Time::frameCount();
    if (cached.frame != frame || cached.camera != cam->id()) {
        const platform::Transform& ct = cam->transform();
        platform::Vector3 ahead = ct.forward();
        ahead.y = 0;
        const float len = glm::length(ahead);
        cached = {frame, cam->id(), len >= 1e-4f, ct.position(),
                  len >= 1e-4f ? ahead / len : ahead};
    }
    return &cached;
}

}  // namespace

void SegmentProps::LateUpdate() {
    const platform::Transform* piece = transform().parent();
    if (piece == nullptr) return;
    const CameraOnGround* cam = CameraThisFrame();
    if (cam == nullptr || !cam->level) return;
    // The piece runs from its origin along its own heading for `length`.
    const float farEnd = glm::dot(piece->position() - cam->position, cam->ahead) + length;
    const bool hide = farEnd < -kMarginBehind;
    if (hide == hidden_) return;
    hidden_ = hide;
    for (auto& r : renderers)
        if (platform::MeshRenderer* m = r.Get()) m->SetEnabled(!hide);
}

}  // namespace assets
