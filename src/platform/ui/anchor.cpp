/*
 * Finds a point on the canvas from the chosen side, then places the object there whatever its
 * parent's transform. Reposition takes AnchorPoint, adds both offsets in canvas space and converts
 * the sum to the parent's local space.
 */
#include "platform/ui/anchor.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/app/application.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/ui_root.h"

namespace platform::ui {

Vector2 Anchor::AnchorPoint() const {
    const UiRoot* root = UiRoot::Of(sceneObject());
    Vector2 half{UiRoot::kCanvasWidth * 0.5f, UiRoot::kCanvasHeight * 0.5f};
    float top = half.y, bottom = -half.y;
    // Without a root or a positive scale, pixels cannot be converted, so the plain canvas edges
    // stand.
    if (root != nullptr && root->pixelScale() > 0) {
        const float s = root->pixelScale();
        if (toWindow) {
            half.x = root->layoutSize().x * 0.5f / s;
            top = root->layoutSize().y * 0.5f / s;
            bottom = -top;
        }
        // The safe area is in window pixels from the window's edges.
        if (keepClearOfSafeArea) {
            // Taking the min here, and the max for the bottom, lets the safe area move an edge
            // only inward.
            top = std::min(top, root->ScreenToCanvas({0, static_cast<float>(Screen::safeTop())}).y);
            const int coveredBottom = std::max(Screen::safeBottom(), Screen::reservedBottom());
            bottom =
                std::max(bottom, root->ScreenToCanvas({0, root->windowSize().y - coveredBottom}).y);
        }
    }
    // Relies on AnchorSide listing its values row by row: BottomRight is 8, giving column 2 and
    // row 2.
    const int i = static_cast<int>(side);
    const int col = i % 3, row = i / 3;  // columns left to right, rows top to bottom
    const float x = col == 0 ? -half.x : col == 1 ? 0 : half.x;
    // The middle row is halfway between the trimmed edges, so unequal insets shift it off the
    // canvas centre.
    const float y = row == 0 ? top : row == 1 ? (top + bottom) * 0.5f : bottom;
    return {x, y};
}

void Anchor::Reposition() {
    Vector2 target = AnchorPoint() + offset;
    if (pixelOffset != Vector2(0, 0)) {
        const UiRoot* root = UiRoot::Of(sceneObject());
        if (root != nullptr && root->pixelScale() > 0) target += pixelOffset / root->pixelScale();
    }
    const Transform* parent = transform().parent();
    const CanvasTransform xf = parent != nullptr ? CanvasTransform::Of(*parent) : CanvasTransform{};
    // A parent scaled to zero has no inverse, so the object keeps its last position.
    if (glm::determinant(xf.m) == 0) return;
    const Vector2 local = glm::inverse(xf.m) * (target - xf.t);
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({local.x, local.y, z});
}

}  // namespace platform::ui
