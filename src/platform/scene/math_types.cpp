/*
 * Builds rotations from degrees, reads them back as Euler angles, and blends rotations and
 * vectors. EulerAngles inverts the exact product Euler forms, so the two must change together. No
 * state is shared.
 */
#include "platform/scene/math_types.h"

#include <cmath>

namespace platform::math {

Quaternion AngleAxis(float deg, const Vector3& axis) {
    return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}

Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, kUp) * AngleAxis(xDeg, kRight) * AngleAxis(zDeg, kForward);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about one axis, so z becomes 0 and y takes both:
        // Euler(90, 50, 20) reads back as about (90, 30, 0).
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        while (d < 0) d += 360.0f;
        while (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend
    // on the short arc.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    Quaternion r = a * (1 - t) + bb * t;
    return glm::normalize(r);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace platform::math
