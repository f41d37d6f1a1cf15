/*
 * Draws circles and rays through the platform's debug drawing. Both circle functions hand DrawLoop
 * a function from degrees to a point, and DrawLoop joins those points into a closed outline; rays
 * bypass it and go straight to DebugDraw.
 */
#include "util/debug_helper.h"

#include <cmath>

#include "platform/render/debug_draw.h"

namespace game {
namespace {

constexpr int kPoints = 73;  // 0° to 360° every 5°
constexpr float kLineSec = 1;

template <class PointAt>
void DrawLoop(PointAt at, const platform::Color& color) {
    platform::Vector3 first = at(0), prev = first;
    // The last step is i = 72, at 360°, which lands back on the first point up to rounding.
    for (int i = 1; i < kPoints; ++i) {
        const platform::Vector3 p = at(static_cast<float>(i * 5));
        platform::DebugDraw::DrawLine(prev, p, color, kLineSec);
        prev = p;
    }
    platform::DebugDraw::DrawLine(prev, first, color, kLineSec);
}

}  // namespace

void DebugHelper::DrawCircle(const platform::Vector3& c, float radius,
                             const platform::Color& color) {
    DrawLoop(
        [&](float deg) {
            return c + platform::math::AngleAxis(deg, platform::math::kUp) *
                           platform::Vector3(0, 0, radius);
        },
        color);
}

void DebugHelper::DrawCircle2D(const platform::Vector3& c, float radius,
                               const platform::Color& color) {
    DrawLoop(
        [&](float deg) {
            return c + platform::math::AngleAxis(deg, platform::Vector3(0, 0, 1)) *
                           platform::Vector3(0, radius, 0);
        },
        color);
}

void DebugHelper::DrawRay(const platform::Vector2& origin, const platform::Vector2& dir,
                          float distance, const platform::Color& color) {
    // The direction is not normalised, so the length drawn is |dir| × distance: (0, 2) with
    // distance 3 reaches 6 units up.
    platform::DebugDraw::DrawRay(platform::Vector3(origin, 0), platform::Vector3(dir * distance, 0),
                                 color);
}

}  // namespace game
