#pragma once
// A named node of the scene: an active flag, a Transform and components. Objects are created and
// owned by the World (World::CreateObject / Instantiate) and go with World::Destroy.

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace platform {

class Component;
class World;

class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // True once Destroy has been asked for (the object still exists until the frame ends).
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

  private:
    friend class Transform;
    friend class World;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    void HierarchyChanged(bool wasActive);
    void ActivateTree();
    void DeactivateTree();
    // Calls fn on each child there was when the call began and that is still alive when its
    // turn comes (hooks may add or destroy children).
    void ForEachChildHandle(void (*fn)(SceneObject&));

    World& world_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool dormant_ = false;  // built by a template and not yet woken
    bool keepAcrossLoads_ = false;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->template NoteDeclaredSteps<T>();
    Attach(std::move(owned));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
        child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace platform

#include "platform/scene/component.h"
