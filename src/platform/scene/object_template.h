#pragma once
// An object template: a builder that creates a scene-object tree. Registered as an asset under
// its path; World::Instantiate runs the builder, then wakes the finished tree. The builder must
// return the root it created (every other object it made hangs below it).

#include <functional>

#include "platform/resources/asset.h"

namespace platform {

class SceneObject;
class World;

class ObjectTemplate : public Asset {
  public:
    using Builder = std::function<SceneObject*(World&)>;
    explicit ObjectTemplate(Builder builder) : builder_(std::move(builder)) {}
    const Builder& builder() const { return builder_; }

  private:
    Builder builder_;
};

}  // namespace platform
