#pragma once
// Ray casts against colliders. Nothing here moves anything: colliders are shapes that scene
// objects carry so that a ray can find them.
//
// 3D: BoxCollider (a box in the object's own space, so it turns and scales with the object) and
// SphereCollider (its radius scaled by the object's largest scale). 2D: BoxCollider2D and
// CircleCollider2D in the x-y plane (the object's rotation is ignored; position and scale count).
// Each collider has a layer (0..31); a cast takes a mask of the layers it sees. Only enabled
// colliders of active objects are hit. A ray that starts inside a shape hits it at distance 0.
// Ties in distance go to the collider made first.

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {

class World;

constexpr int32_t kAllLayers = -1;

class Collider : public Component {
  public:
    int layer = 0;
    // Distance along the (normalised) world ray to the first point of the shape, with the
    // surface normal there; false when the ray misses it.
    virtual bool Intersect(const Vector3& origin, const Vector3& dir, float& distance,
                           Vector3& normal) const = 0;
};

class BoxCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    bool Intersect(const Vector3& origin, const Vector3& dir, float& distance,
                   Vector3& normal) const override;
};

class SphereCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    bool Intersect(const Vector3& origin, const Vector3& dir, float& distance,
                   Vector3& normal) const override;
};

struct RaycastHit {
    Collider* collider = nullptr;  // valid for the frame of the cast
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
  public:
    // The nearest collider within maxDistance of origin along direction (any length but zero),
    // on a layer of layerMask, in the current world; an empty hit when none.
    static RaycastHit Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int32_t layerMask = kAllLayers);
};

class Collider2D : public Component {
  public:
    int layer = 0;
    virtual bool Intersect(const Vector2& origin, const Vector2& dir, float& distance,
                           Vector2& normal) const = 0;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 offset{0, 0};
    Vector2 size{1, 1};
    bool Intersect(const Vector2& origin, const Vector2& dir, float& distance,
                   Vector2& normal) const override;
};

class CircleCollider2D : public Collider2D {
  public:
    Vector2 offset{0, 0};
    float radius = 0.5f;
    bool Intersect(const Vector2& origin, const Vector2& dir, float& distance,
                   Vector2& normal) const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // distance ÷ the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int32_t layerMask = kAllLayers);
};

}  // namespace platform
