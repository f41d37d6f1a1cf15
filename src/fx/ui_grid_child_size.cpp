/*
 * Lays out a grid by measuring each active child and keeping a running offset between neighbouring
 * centres. Reposition passes each child through ChildSize, derives its target from the
 * arrangement, then starts a spring or moves it directly. Offset, previous size and line counters
 * carry over from child to child, so their order matters.
 */
#include "fx/ui_grid_child_size.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "fx/spring_position.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/widget.h"

namespace game {
namespace {

using platform::Vector2;
using platform::Vector3;

// Rounds half to even, as the cells of a snapped grid are counted.
float Snap(float value, float cell) {
    // With a cell of 10, 25 goes to 20 and 35 to 40; a cell of zero or less leaves the value as it
    // is and avoids the division.
    return cell > 0 ? std::nearbyint(value / cell) * cell : value;
}

}  // namespace

Vector2 UIGridChildSize::ChildSize(const platform::Transform& child) {
    std::vector<platform::ui::Widget*> widgets;
    child.sceneObject().GetComponentsInChildren<platform::ui::Widget>(widgets);
    platform::ui::Rect bounds;
    bool any = false;
    for (const platform::ui::Widget* w : widgets) {
        if (!w->enabled()) continue;
        const platform::ui::Rect r = w->CanvasRect();
        // The first rectangle is taken as it stands, so the default one never stretches the union.
        bounds = any ? bounds.Union(r) : r;
        any = true;
    }
    if (!any) return {0, 0};
    // Canvas units back to the parent's.
    const Vector2 scale = child.parent() != nullptr
                              ? platform::ui::CanvasTransform::Of(*child.parent()).scale()
                              : Vector2(1, 1);
    // An axis scaled to zero gives size 0 instead of a division by zero.
    return {scale.x != 0 ? bounds.width / scale.x : 0, scale.y != 0 ? bounds.height / scale.y : 0};
}

void UIGridChildSize::Reposition() {
    std::vector<platform::Transform*> list;
    for (platform::Transform* c : transform().children())
        if (c->sceneObject().activeSelf()) list.push_back(c);
    if (list.empty()) return;

    const int perLine = columns();
    int column = 0, line = 0;
    Vector2 offset{0, 0}, previous{0, 0};
    for (platform::Transform* child : list) {
        const Vector2 size = ChildSize(*child);
        // Half of each neighbour separates the centres: widths 100 and 60 give x = 50, then 50 +
        // 50 + 30 = 130.
        offset += size * 0.5f + previous * 0.5f;
        previous = size;

        const Vector3 here = child->localPosition();
        Vector3 target = here;
        switch (arrangement) {
            case GridArrangement::Horizontal:
                target = {offset.x, -size.y * static_cast<float>(line), here.z};
                break;
            case GridArrangement::Vertical:
                target = {size.x * static_cast<float>(line), -offset.y, here.z};
                break;
            case GridArrangement::CellSnap:
                target = {Snap(here.x, cellSize().x), Snap(here.y, cellSize().y), here.z};
                break;
        }

        const Vector3 d = target - here;
        // The distance is squared, so the threshold is 0.01 units.
        const bool far = glm::dot(d, d) >= 0.0001f;
        if (animateSmoothly && (centred() || far)) {
            SpringPosition::Begin(child->sceneObject(), target, kSpringStrength)->ignoreTimeScale =
                true;
        } else {
            // A spring still running from an earlier layout would pull it away again.
            if (auto* spring = child->sceneObject().GetComponent<SpringPosition>())
                spring->SetEnabled(false);
            child->SetLocalPosition(target);
        }

        // A limit of zero or less never wraps, and line stays 0.
        if (perLine > 0 && ++column >= perLine) {
            column = 0;
            ++line;
        }
    }
}

}  // namespace game
