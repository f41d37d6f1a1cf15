/*
 * Turns a camera's plain settings into matrices and point conversions. Projection and the
 * world/viewport conversions share HalfExtents, so a converted point lands where the matrices draw
 * it. PixelViewport feeds the pixel conversions and, when no aspect is set, Aspect as well.
 * Nothing is cached, so a changed field takes effect on the next call.
 */
#include "platform/render/camera_state.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::render {
namespace {

// Keeps divisions finite for points on the camera plane.
float SafeDepth(float z) {
    // The sign is kept, so a point behind the camera still comes out mirrored; exactly 0 counts as
    // in front.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

struct Planes {
    float nearClip, farClip;
};

Planes SanePlanes(const CameraState& cam) {
    const float n = cam.nearClip;
    // A far plane at or before the near one is moved just past it, because Projection divides by f
    // - n.
    const float f = cam.farClip > n ? cam.farClip : n + 1e-3f;
    return {n, f};
}

// Half extents of the view at depth 1 (perspective) or absolute (orthographic).
glm::vec2 HalfExtents(const CameraState& cam) {
    const float aspect = cam.Aspect();
    if (cam.orthographic) return {cam.orthographicSize * aspect, cam.orthographicSize};
    // The clamp keeps the tangent finite and above zero, since callers divide by it. At 60 degrees
    // t is tan 30 = 0.577.
    const float fov = std::clamp(cam.fieldOfViewDeg, 0.01f, 179.0f);
    const float t = std::tan(glm::radians(fov) * 0.5f);
    return {t * aspect, t};
}

}  // namespace

PixelRect CameraState::PixelViewport() const {
    const float w = static_cast<float>(targetSize.x);
    const float h = static_cast<float>(targetSize.y);
    // Edges are clamped rather than the size: x = -0.5 with width 1 on an 800-pixel target spans 0
    // to 400.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w;
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w;
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float CameraState::Aspect() const {
    if (aspect > 0) return aspect;
    const PixelRect r = PixelViewport();
    if (r.width <= 0 || r.height <= 0) return 1;
    return r.width / r.height;
}

glm::mat4 CameraState::CameraToWorld() const {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(glm::normalize(rotation));
}

glm::mat4 CameraState::WorldToCamera() const {
    // The inverse of CameraToWorld without a general matrix inverse: undo the translation first,
    // then turn by the conjugate, which inverts a unit quaternion.
    return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
           glm::translate(glm::mat4(1), -position);
}

glm::mat4 CameraState::Projection() const {
    const glm::vec2 half = HalfExtents(*this);
    const auto [n, f] = SanePlanes(*this);
    glm::mat4 p(0.0f);
    p[0][0] = 1 / half.x;
    p[1][1] = 1 / half.y;
    if (orthographic) {
        p[2][2] = 1 / (f - n);
        p[3][2] = -n / (f - n);
        p[3][3] = 1;
    } else {
        p[2][2] = f / (f - n);
        // At z = n the two terms cancel to 0; at z = f they leave f, which becomes 1 after the
        // division by w.
        p[3][2] = -f * n / (f - n);
        p[2][3] = 1;  // w = view z
    }
    return p;
}

glm::vec3 CameraState::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 v = glm::vec3(WorldToCamera() * glm::vec4(world, 1));
    const glm::vec2 half = HalfExtents(*this);
    glm::vec2 ndc(v.x / half.x, v.y / half.y);
    if (!orthographic) ndc /= SafeDepth(v.z);
    // z stays the undivided view depth, which ViewportToWorldPoint needs to undo the perspective
    // division.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

glm::vec3 CameraState::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 half = HalfExtents(*this);
    glm::vec2 xy(viewport.x * 2 - 1, viewport.y * 2 - 1);
    xy *= half;
    if (!orthographic) xy *= viewport.z;
    return glm::vec3(CameraToWorld() * glm::vec4(xy, viewport.z, 1));
}

glm::vec3 CameraState::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const PixelRect r = PixelViewport();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 CameraState::ScreenToViewportPoint(const glm::vec3& screen) const {
    const PixelRect r = PixelViewport();
    // An empty viewport divides by 1 instead of 0.
    const float w = r.width > 0 ? r.width : 1;
    const float h = r.height > 0 ? r.height : 1;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 CameraState::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraState::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec2 CameraState::ScreenToSdl(const glm::vec2& screen) const {
    // The flip uses the whole target's height, not the viewport's: with 600 pixels, y 100 becomes
    // 500.
    return {screen.x, static_cast<float>(targetSize.y) - screen.y};
}

glm::vec2 CameraState::SdlToScreen(const glm::vec2& sdl) const {
    return {sdl.x, static_cast<float>(targetSize.y) - sdl.y};
}

}  // namespace platform::render
