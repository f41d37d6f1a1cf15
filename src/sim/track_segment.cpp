#include "sim/track_segment.h"

#include <cmath>

#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace game {

using platform::Quaternion;
using platform::Vector3;

void TrackSegment::OnEnable() {
    m_WorldLength = 0;
    if (auto* path = pathParent.Get()) {
        const auto& points = path->transform().children();
        for (size_t i = 1; i < points.size(); ++i)
            m_WorldLength += glm::length(points[i]->position() - points[i - 1]->position());
    }
    if (!objectRoot) {
        platform::SceneObject* root = world().CreateObject("ObjectRoot");
        root->transform().SetPosition(Vector3(0, 0, 0));
        root->transform().SetParent(&transform(), true);
        objectRoot = root;
    }
}

std::pair<Vector3, Quaternion> TrackSegment::GetPointAt(float t) const {
    platform::SceneObject* path = pathParent.Get();
    const size_t n = path ? path->transform().childCount() : 0;
    if (n == 0) {
        // A piece without path points is an authoring fault; its own origin keeps the run going.
        return {transform().position(), transform().rotation()};
    }
    const auto& points = path->transform().children();
    t = platform::math::Clamp01(t);
    const float u = t * static_cast<float>(n - 1);
    const size_t i = static_cast<size_t>(std::floor(u));
    if (i >= n - 1) return {points[n - 1]->position(), Facing(points[n - 1]->rotation())};
    const float f = u - static_cast<float>(i);
    return {platform::math::Lerp(points[i]->position(), points[i + 1]->position(), f),
            Facing(platform::math::Nlerp(points[i]->rotation(), points[i + 1]->rotation(), f))};
}

Quaternion TrackSegment::Facing(const Quaternion& worldRot) const {
    // World rotations ignore scale, so on a mirrored piece a curve's points would still face the
    // unmirrored way and the runner would run crabwise. Reflect the rotation in the piece's
    // frame (mirror across its local x): (w, x, y, z) becomes (w, x, -y, -z).
    const Vector3& s = transform().localScale();
    if (s.x * s.y * s.z >= 0) return worldRot;
    const Quaternion piece = transform().rotation();
    Quaternion local = glm::inverse(piece) * worldRot;
    local.y = -local.y;
    local.z = -local.z;
    return piece * local;
}

std::pair<Vector3, Quaternion> TrackSegment::GetPointAtInWorldUnit(float wt) const {
    // A zero-length piece would divide by zero; its entry point is all there is.
    if (m_WorldLength <= 0) return GetPointAt(0);
    return GetPointAt(wt / m_WorldLength);
}

void TrackSegment::Cleanup() {
    world().Destroy(&sceneObject());
}

}  // namespace game
