/*
 * Finds the nearest collider a ray meets by testing the current world's colliders one after
 * another. Each cast normalises its direction, filters by enabled state and layer, and lets the
 * collider's Intersect report a distance and normal. Boxes share one slab test and round shapes
 * share one quadratic, in 3D and 2D alike. Distances are in world units along the unit direction,
 * which is what makes hits from different shapes comparable.
 */
#include "platform/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Layers outside 0..31 match no mask, which also keeps the shift defined. Mask 5 sees layers 0 and
// 2; -1 has every bit set.
bool OnMask(int layer, int32_t mask) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

// Slab test of a ray against the box lo..hi; entering distance and the axis it enters by.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float& tEnter,
            int& axis, float& sign) {
    // Starting at 0 ignores faces behind the origin. If no face raises t0, the ray starts inside
    // or on the box and axis stays -1, which callers must handle.
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    axis = -1;
    sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces, so it only has to lie between them;
        // dividing here could give NaN.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // For origin -3, direction 1 and a slab from -0.5 to 0.5, a is 2.5 and b is 3.5. The ray
        // enters by the low face, so the normal's sign is -1; a negative direction swaps the two.
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        float s = -1;
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        // The ray is inside the box only while it is inside all three slabs, so an entry later
        // than the earliest exit is a miss.
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

// The world scale along each of the object's own axes.
Vector3 LossyScale(const Transform& t) {
    // The lengths of the matrix columns are never negative, so a mirrored axis loses its sign
    // here.
    const Matrix4 m = t.localToWorldMatrix();
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

// A ray (unit direction) against a sphere or a circle: where it enters and the outward normal
// there; a ray that starts inside hits at once, facing back along itself.
template <class V>
bool RayBall(const V& origin, const V& dir, const V& center, float r, float& distance, V& normal) {
    const V oc = origin - center;
    const float b = glm::dot(oc, dir);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) {
        distance = 0;
        normal = -dir;
        return true;
    }
    // With a unit direction the quadratic's leading factor is 1. From 3 units away, aimed at the
    // centre of a ball of radius 0.5, b is -3, cc 8.75 and disc 0.25, giving distance 2.5. A
    // positive b means the ray is heading away.
    const float disc = b * b - cc;
    if (b > 0 || disc < 0) return false;
    distance = -b - std::sqrt(disc);
    normal = glm::normalize(origin + dir * distance - center);
    return true;
}

}  // namespace

bool BoxCollider::Intersect(const Vector3& origin, const Vector3& dir, float& distance,
                            Vector3& normal) const {
    // In the box's own space the box is axis-aligned; distances scale back through the matrix.
    const Matrix4 toLocal = transform().worldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * Vector4(origin, 1));
    // The w of 0 leaves translation out. The result must not be normalised: at scale 2 its length
    // is 0.5, which keeps t in world units.
    const Vector3 d = Vector3(toLocal * Vector4(dir, 0));
    const Vector3 half = glm::abs(size) * 0.5f;
    float t = 0, sign = 0;
    int axis = -1;
    if (!RayBox(o, d, center - half, center + half, t, axis, sign)) return false;
    distance = t;  // d is dir in local units, so t is already in world distance along dir
    Vector3 n(0, 0, 0);
    if (axis >= 0) n[axis] = sign;
    const Matrix4 toWorld = transform().localToWorldMatrix();
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale. For a
    // start inside, n is zero and the normal falls back to -dir.
    const Vector3 wn = glm::transpose(glm::inverse(glm::mat3(toWorld))) * n;
    normal = glm::length(wn) > 0 ? glm::normalize(wn) : -dir;
    return true;
}

bool SphereCollider::Intersect(const Vector3& origin, const Vector3& dir, float& distance,
                               Vector3& normal) const {
    const Vector3 c = transform().TransformPoint(center);
    const Vector3 s = LossyScale(transform());
    const float r = radius * std::max({s.x, s.y, s.z});
    return RayBall(origin, dir, c, r, distance, normal);
}

RaycastHit Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            int32_t layerMask) {
    RaycastHit best;
    World* world = World::CurrentOrNull();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!world || glm::length(direction) <= 0 || !(maxDistance >= 0)) return best;
    const Vector3 dir = glm::normalize(direction);
    float nearest = maxDistance;
    for (Collider* c : world->FindObjectsOfType<Collider>()) {
        if (!c->enabled() || !OnMask(c->layer, layerMask)) continue;
        float t = 0;
        Vector3 n;
        // A hit at exactly maxDistance counts while best is still empty; after that an equal
        // distance keeps the earlier collider.
        if (!c->Intersect(origin, dir, t, n) || t > nearest || (best && t == nearest)) continue;
        nearest = t;
        best = {c, origin + dir * t, n, t};
    }
    return best;
}

bool BoxCollider2D::Intersect(const Vector2& origin, const Vector2& dir, float& distance,
                              Vector2& normal) const {
    const Vector3 p = transform().position();
    const Vector3 s = LossyScale(transform());
    const Vector2 c = Vector2(p) + offset * Vector2(s);
    const Vector2 half = glm::abs(size) * Vector2(s) * 0.5f;
    float t = 0, sign = 0;
    int axis = -1;
    // The ray lies at z = 0 with no z direction, so the -1..1 slab always passes and the entry
    // axis can only be x or y.
    if (!RayBox(Vector3(origin, 0), Vector3(dir, 0), Vector3(c - half, -1), Vector3(c + half, 1), t,
                axis, sign))
        return false;
    distance = t;
    normal = Vector2(0, 0);
    if (axis >= 0 && axis < 2) normal[axis] = sign;
    if (axis < 0) normal = -dir;
    return true;
}

bool CircleCollider2D::Intersect(const Vector2& origin, const Vector2& dir, float& distance,
                                 Vector2& normal) const {
    const Vector3 p = transform().position();
    const Vector3 s = LossyScale(transform());
    const Vector2 c = Vector2(p) + offset * Vector2(s);
    // Only the x and y scales count, unlike the sphere, which also takes z.
    const float r = radius * std::max(s.x, s.y);
    return RayBall(origin, dir, c, r, distance, normal);
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int32_t layerMask) {
    RaycastHit2D best;
    World* world = World::CurrentOrNull();
    if (!world || glm::length(direction) <= 0 || !(distance >= 0)) return best;
    const Vector2 dir = glm::normalize(direction);
    float nearest = distance;
    for (Collider2D* c : world->FindObjectsOfType<Collider2D>()) {
        if (!c->enabled() || !OnMask(c->layer, layerMask)) continue;
        float t = 0;
        Vector2 n;
        if (!c->Intersect(origin, dir, t, n) || t > nearest || (best && t == nearest)) continue;
        nearest = t;
        // A hit at 2.5 in a cast of length 10 has fraction 0.25; a zero-length cast reports 0
        // instead of dividing by zero.
        best = {c, origin + dir * t, n, t, distance > 0 ? t / distance : 0};
    }
    return best;
}

}  // namespace platform
