/*
 * Reduces 3D transforms to a 2x2 matrix and an offset, multiplying each parent in from the left on
 * the way up.
 */
#include "platform/ui/canvas_transform.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_root.h"

namespace platform::ui {

float CanvasTransform::angleDeg() const {
    if (m[0][0] == 0 && m[0][1] == 0) return 0;
    return glm::degrees(std::atan2(m[0][1], m[0][0]));
}

CanvasTransform CanvasTransform::Local(const Transform& t) {
    const Quaternion& q = t.localRotation();
    const Vector3& s = t.localScale();
    CanvasTransform out;
    const bool unrotated = q.x == 0 && q.y == 0 && q.z == 0;
    if (unrotated) {
        out.m = glm::mat2(s.x, 0, 0, s.y);
    } else {
        // Dropping z after rotating keeps the foreshortening: 60 degrees about y halves the x
        // axis.
        const Vector3 ax = q * Vector3(s.x, 0, 0), ay = q * Vector3(0, s.y, 0);
        out.m = glm::mat2(ax.x, ax.y, ay.x, ay.y);
    }
    out.t = Vector2(t.localPosition());
    return out;
}

CanvasTransform CanvasTransform::Of(const Transform& t) {
    CanvasTransform out;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        // Tested before composing, so the root's own transform stays out and the root itself
        // yields the identity.
        if (p->sceneObject().GetComponent<UiRoot>() != nullptr) break;
        out = Local(*p) * out;
    }
    return out;
}

}  // namespace platform::ui
