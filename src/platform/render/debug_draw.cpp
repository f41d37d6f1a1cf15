/*
 * Keeps a shared list of timed world-space lines and draws them as thin quads in the overlay. The
 * first DrawLine registers an overlay drawer, which passes the main camera to DrawTo on each
 * overlay pass. Expired lines are dropped whenever a line is added or the list is read, so no
 * separate update call is needed.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/time/time.h"

namespace platform {
namespace {

constexpr int kDebugOverlayOrder = 30000;  // above the fades and the house adverts

std::vector<DebugDraw::Line>& Store() {
    static std::vector<DebugDraw::Line> lines;
    return lines;
}

void Prune() {
    auto& v = Store();
    const double now = Time::unscaledTime();
    const int64_t frame = Time::frameCount();
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const DebugDraw::Line& l) {
                               // Both conditions must hold. A line of duration 0 added in frame 10
                               // has already run out of time, but stays until frame 11.
                               return l.drawnFrame < frame && l.untilSec <= now;
                           }),
            v.end());
}

void EnsureDrawer() {
    static int id = 0;
    // A non-zero id means the drawer is registered; a second one would draw the lines twice.
    if (id != 0) return;
    id = Graphics::AddOverlayDrawer(kDebugOverlayOrder, [](render::Overlay& overlay) {
        // The main camera is looked up at drawing time, so a change of camera is followed; without
        // one nothing is drawn.
        if (Camera* cam = Camera::main()) DebugDraw::DrawTo(overlay, *cam);
    });
}

}  // namespace

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color,
                         float durationSec, bool) {
    EnsureDrawer();
    // Pruning here keeps the list from growing while nobody reads it.
    Prune();
    Store().push_back({start, end, color, Time::unscaledTime() + std::max(0.0f, durationSec),
                       Time::frameCount()});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& dir, const Color& color,
                        float durationSec, bool depthTest) {
    DrawLine(start, start + dir, color, durationSec, depthTest);
}

const std::vector<DebugDraw::Line>& DebugDraw::lines() {
    Prune();
    return Store();
}

void DebugDraw::Clear() {
    Store().clear();
}

void DebugDraw::DrawTo(render::Overlay& overlay, const Camera& camera) {
    const render::CameraState state = camera.state();
    for (const Line& l : lines()) {
        const Vector3 a = state.WorldToScreenPoint(l.start), b = state.WorldToScreenPoint(l.end);
        // One end at or behind the camera plane drops the whole line; it is not cut at the plane.
        if (a.z <= 0 || b.z <= 0) continue;
        const glm::vec2 p = state.ScreenToSdl(glm::vec2(a)), q = state.ScreenToSdl(glm::vec2(b));
        // Perpendicular to the line on screen. Scaled to half a pixel and applied to both sides,
        // it gives a width of one pixel.
        glm::vec2 n(q.y - p.y, p.x - q.x);
        const float len = glm::length(n);
        // Ends that meet in one point have no direction, so a fixed offset avoids dividing by
        // zero.
        n = len > 0 ? n / len * 0.5f : glm::vec2(0.5f, 0);
        const auto byte = [](float v) {
            return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        const SDL_Color c{byte(l.color.r), byte(l.color.g), byte(l.color.b), byte(l.color.a)};
        const SDL_Vertex v[4] = {{{p.x + n.x, p.y + n.y}, c, {0, 0}},
                                 {{p.x - n.x, p.y - n.y}, c, {0, 0}},
                                 {{q.x - n.x, q.y - n.y}, c, {0, 0}},
                                 {{q.x + n.x, q.y + n.y}, c, {0, 0}}};
        static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
        overlay.DrawGeometry(v, kIdx);
    }
}

}  // namespace platform
