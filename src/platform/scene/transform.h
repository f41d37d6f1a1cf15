#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent, with
// ordered children. World values are computed from the parent chain on every call (no cache to
// go stale); the scenes here are small.

#include <string_view>
#include <vector>

#include "platform/scene/block_pool.h"
#include "platform/scene/math_types.h"

namespace platform {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    void SetLocalEulerAngles(const Vector3& deg) { localRotation_ = math::Euler(deg); }

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& worldPos);
    void SetRotation(const Quaternion& worldRot);
    void SetPositionAndRotation(const Vector3& worldPos, const Quaternion& worldRot);
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    // A null parent makes the object a root. Parenting under its own descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();

    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    using Children = std::vector<Transform*, PoolAllocator<Transform*>>;
    const Children& children() const { return children_; }
    // Direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();

    SceneObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    Children children_;
};

}  // namespace platform
