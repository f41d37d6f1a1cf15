/*
 * Works out world placement from local values by climbing the parent chain, and edits the links
 * that form the hierarchy. Setters run the other way: they take a world value through the inverse
 * of the parent and store only a local one. A link is held on both sides, as parent_ in the child
 * and an entry in the parent's children_, and the two must change together. SetParent does that,
 * then tells the owning object so that components can wake or go to sleep.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"

namespace platform {

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

// The parent's whole matrix is applied, scale included: under a parent at x = 10 with scale 2, a
// local x of 3 gives 16.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(const Vector3& worldPos) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
}

void Transform::SetRotation(const Quaternion& worldRot) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
}

void Transform::SetPositionAndRotation(const Vector3& worldPos, const Quaternion& worldRot) {
    SetPosition(worldPos);
    SetRotation(worldRot);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Both active state and world placement are read before the links change, because afterwards they
// would describe the new parent. Local scale is left as it is in either mode, so the world size
// can change. HierarchyChanged comes last since its hooks may read the finished placement.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("scene: refused to parent '" + owner_.name() +
                        "' under its own descendant");
        return;
    }
    const bool wasActive = owner_.activeInHierarchy();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.HierarchyChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name() == name) return c;
    return nullptr;
}

// A root reports 0, the same as a first child.
size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this child has been taken out: with A, B, C, moving A to 2 leaves
// B, C and gives B, C, A. Larger values are clamped to the end.
void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->children_.size() : 0);
}

}  // namespace platform
