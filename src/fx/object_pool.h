#pragma once
// Pre-built inactive copies of templates, handed out by template name and taken back.
//
// One pool is current per scene: the first to wake becomes `current()`; a later one destroys its
// own object and does nothing more. The current pool builds, under a container object named
// "ObjectPool", `_amountToBuffer[i]` copies of each template (`_defaultBufferAmount` past the end
// of that list). A copy is either idle (inactive, under the container) or handed out (unparented
// and still inactive, the caller's until it comes back through PoolObject). An exhausted template
// hands out a fresh copy only when it may grow; otherwise GetObject answers null. Names that no
// template has are logged ("pool: ...") and refused.
//
// The template lists are set by the template that carries the pool, before it wakes.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform {
class ObjectTemplate;
class SceneObject;
}  // namespace platform

namespace game {

// A pooled template and the name its copies carry.
struct PooledPrefab {
    std::string name;
    std::shared_ptr<const platform::ObjectTemplate> prefab;
};

class ObjectPool : public platform::Component {
  public:
    static ObjectPool* current() { return current_.Get(); }

    // Template wiring.
    std::vector<PooledPrefab> _prefabs;
    std::vector<bool> _canGrows;
    std::vector<int> _amountToBuffer;
    int _defaultBufferAmount = 10;

    platform::SceneObject* GetObject(std::string_view name);
    platform::SceneObject* GetObject(const PooledPrefab& prefab) { return GetObject(prefab.name); }
    void PoolObject(platform::SceneObject* obj);
    void AddObject(std::string_view name, int amountToBuffer);

    // Idle copies of a template (0 for an unknown name).
    size_t IdleCount(std::string_view name) const;
    platform::SceneObject* containerObject() const { return _containerObject.Get(); }

    void Awake() override;

  private:
    int IndexOf(std::string_view name, const char* operation) const;
    platform::SceneObject* NewCopy(int index);

    static inline platform::Ref<ObjectPool> current_;

    std::vector<std::vector<platform::Ref<platform::SceneObject>>> _pooledObjects;
    std::unordered_map<std::string, int> _pooledObjectNameIndexTbl;
    platform::Ref<platform::SceneObject> _containerObject;
};

}  // namespace game
