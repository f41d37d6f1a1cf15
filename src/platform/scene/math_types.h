#pragma once
// Vector and rotation types of the engine. Convention: y up, z forward, x right (left-handed, as
// game engines usually are); rotations are quaternions; Euler angles are degrees, applied about
// z first, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(float xDeg, float yDeg, float zDeg);
inline Quaternion Euler(const Vector3& deg) {
    return Euler(deg.x, deg.y, deg.z);
}
Quaternion AngleAxis(float deg, const Vector3& axis);
// Euler angles (degrees, each in [0, 360)) that Euler() turns back into the same rotation.
Vector3 EulerAngles(const Quaternion& q);
// Normalised linear interpolation, taking the short way round.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Clamp01(float v);

}  // namespace math
}  // namespace platform
