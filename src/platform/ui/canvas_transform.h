#pragma once
// Where a scene object sits on its UI canvas: the 2D part of its transform relative to the UiRoot
// object (x, y of position, the xy projection of rotation and scale). Composed down the tree
// while the root walks it, or computed on demand by walking up the parents.

#include <glm/glm.hpp>

#include "platform/scene/math_types.h"

namespace platform {
class Transform;
}

namespace platform::ui {

struct CanvasTransform {
    glm::mat2 m{1.0f};  // columns: where the local x and y axes point, scaled
    Vector2 t{0, 0};    // the local origin on the canvas

    Vector2 Apply(Vector2 p) const { return m * p + t; }
    Vector2 ApplyVector(Vector2 v) const { return m * v; }
    CanvasTransform operator*(const CanvasTransform& local) const {
        return {m * local.m, m * local.t + t};
    }

    // Length of each local axis on the canvas (the object's scale as the canvas sees it).
    Vector2 scale() const { return {glm::length(m[0]), glm::length(m[1])}; }
    // Rotation of the local x axis, degrees counter-clockwise.
    float angleDeg() const;

    // The object's own placement under its parent.
    static CanvasTransform Local(const Transform& t);
    // Relative to the nearest UiRoot object in its parents (the object itself excluded; with no
    // root, relative to the top of its tree).
    static CanvasTransform Of(const Transform& t);
};

}  // namespace platform::ui
