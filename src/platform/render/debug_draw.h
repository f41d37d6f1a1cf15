#pragma once
// Debug lines in the world: a development aid drawn over the picture (above the scene and the
// UI) from the main camera's point of view. A line lasts `durationSec` of unscaled time, or the
// frame it was drawn in when the duration is 0. Lines behind the camera are not drawn; there is no
// depth test (the flag is kept for callers that pass it).

#include <cstdint>
#include <vector>

#include "platform/scene/math_types.h"

namespace platform::render {
class Overlay;
}

namespace platform {

class Camera;

class DebugDraw {
  public:
    struct Line {
        Vector3 start, end;
        Color color;
        double untilSec;     // unscaled time it lasts to
        int64_t drawnFrame;  // kept through this frame whatever the duration
    };

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = {},
                         float durationSec = 0, bool depthTest = true);
    static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = {},
                        float durationSec = 0, bool depthTest = true);

    // The lines still due (expired ones are dropped first).
    static const std::vector<Line>& lines();
    static void Clear();
    // Draws the due lines through `camera` as one-pixel-wide strips.
    static void DrawTo(render::Overlay& overlay, const Camera& camera);
};

}  // namespace platform
