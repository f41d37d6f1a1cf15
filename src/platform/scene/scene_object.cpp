#include "platform/scene/scene_object.h"

#include "platform/scene/world.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (!o.activeSelf_ || o.dormant_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyChanged(wasActive);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    world_.RegisterComponent(raw);
    if (activeInHierarchy()) world_.WakeComponent(raw);
    return raw;
}

void SceneObject::HierarchyChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) DeactivateTree();
    if (!wasActive && nowActive) ActivateTree();
}

void SceneObject::ActivateTree() {
    if (!activeInHierarchy()) return;
    const ObjectId self = id();
    // Hooks may add components or children; walk by index and re-check what is still there.
    for (size_t i = 0; i < components_.size(); ++i) {
        world_.WakeComponent(components_[i].get());
        if (!Object::Resolve(self) || !activeInHierarchy()) return;
    }
    ForEachChildHandle([](SceneObject& c) { c.ActivateTree(); });
}

void SceneObject::DeactivateTree() {
    const ObjectId self = id();
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->live_) world_.DisableComponent(components_[i].get());
        if (!Object::Resolve(self)) return;
    }
    ForEachChildHandle([](SceneObject& c) { c.DeactivateTree(); });
}

namespace {
// Handles of the children being walked, for every level of the walk at once: each level pushes
// its children at the end and takes them off when done. Kept between walks, so turning a tree
// on or off allocates nothing once it has grown.
std::vector<Ref<SceneObject>>& WalkStack() {
    static std::vector<Ref<SceneObject>> stack;
    return stack;
}
}  // namespace

void SceneObject::ForEachChildHandle(void (*fn)(SceneObject&)) {
    auto& stack = WalkStack();
    const size_t first = stack.size();
    for (Transform* c : transform_.children()) stack.emplace_back(&c->sceneObject());
    const size_t end = stack.size();
    // By index: deeper levels push onto the same stack (and may move it).
    for (size_t i = first; i < end; ++i)
        if (SceneObject* c = stack[i].Get()) fn(*c);
    stack.resize(first);
}

}  // namespace platform
