#pragma once
// Debug drawing of circles and rays (development only: the lines show in the debug overlay).

#include "platform/scene/math_types.h"

namespace game {

class DebugHelper {
  public:
    // 73 points every 5° around the vertical axis in the x-z plane, joined by lines lasting 1 s,
    // the last back to the first.
    static void DrawCircle(const platform::Vector3& centerPos, float radius,
                           const platform::Color& color);
    // The same in the x-y plane, starting from the up direction.
    static void DrawCircle2D(const platform::Vector3& centerPos, float radius,
                             const platform::Color& color);
    // One ray from the origin along direction × distance.
    static void DrawRay(const platform::Vector2& rayOriginPoint,
                        const platform::Vector2& rayDirection, float rayDistance,
                        const platform::Color& color);
};

}  // namespace game
