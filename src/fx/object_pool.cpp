/*
 * Keeps one list of idle copies per template, at the template's index in _prefabs, with a table
 * from name to index. GetObject takes from the front and PoolObject appends at the back, so the
 * copy idle longest is reused first. Copies in use are not tracked: the object's name alone leads
 * it back to its list, so a borrower must not rename it.
 */
#include "fx/object_pool.h"

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace game {

void ObjectPool::Awake() {
    if (current_) {
        world().Destroy(&sceneObject());
        return;
    }
    current_ = this;
    _containerObject = world().CreateObject("ObjectPool");
    _pooledObjects.assign(_prefabs.size(), {});
    _pooledObjectNameIndexTbl.clear();
    for (size_t i = 0; i < _prefabs.size(); ++i) {
        // Entered before the copies are built, because PoolObject finds their list through this
        // table.
        _pooledObjectNameIndexTbl[_prefabs[i].name] = static_cast<int>(i);
        // With amounts {3} and two templates, the first gets 3 copies and the second the default.
        const int amount = i < _amountToBuffer.size() ? _amountToBuffer[i] : _defaultBufferAmount;
        for (int n = 0; n < amount; ++n) PoolObject(NewCopy(static_cast<int>(i)));
    }
}

int ObjectPool::IndexOf(std::string_view name, const char* operation) const {
    auto it = _pooledObjectNameIndexTbl.find(std::string(name));
    if (it != _pooledObjectNameIndexTbl.end()) return it->second;
    platform::Debug::LogWarning(std::string("pool: ") + operation + ": no pooled template named '" +
                                std::string(name) + "'");
    return -1;
}

platform::SceneObject* ObjectPool::NewCopy(int index) {
    const PooledPrefab& p = _prefabs[static_cast<size_t>(index)];
    platform::SceneObject* copy = world().Instantiate(p.prefab.get());
    if (!copy) {
        platform::Debug::LogWarning("pool: the template '" + p.name + "' builds nothing");
        return nullptr;
    }
    copy->SetName(p.name);
    copy->SetActive(false);
    return copy;
}

// Accepts null, so a failed NewCopy can be passed straight in. Return a copy once per hand-out: a
// second return would list it twice.
void ObjectPool::PoolObject(platform::SceneObject* obj) {
    if (!obj) return;
    const int i = IndexOf(obj->name(), "PoolObject");
    if (i < 0) return;
    obj->SetActive(false);
    if (platform::SceneObject* container = _containerObject.Get())
        obj->transform().SetParent(&container->transform());
    // Only the position is reset here; rotation and scale stay as the last user left them.
    obj->transform().SetLocalPosition({0, 0, 0});
    _pooledObjects[static_cast<size_t>(i)].push_back(obj);
}

platform::SceneObject* ObjectPool::GetObject(std::string_view name) {
    const int i = IndexOf(name, "GetObject");
    if (i < 0) return nullptr;
    auto& idle = _pooledObjects[static_cast<size_t>(i)];
    // Copies destroyed behind the pool's back are skipped.
    while (!idle.empty()) {
        platform::SceneObject* obj = idle.front().Get();
        // Removed before the null test, so a dead handle leaves the list too.
        idle.erase(idle.begin());
        if (!obj) continue;
        obj->transform().SetParent(nullptr);
        return obj;
    }
    // A template past the end of _canGrows may not grow.
    const bool canGrow =
        static_cast<size_t>(i) < _canGrows.size() && _canGrows[static_cast<size_t>(i)];
    return canGrow ? NewCopy(i) : nullptr;
}

void ObjectPool::AddObject(std::string_view name, int amountToBuffer) {
    const int i = IndexOf(name, "AddObject");
    if (i < 0) return;
    const auto index = static_cast<size_t>(i);
    // Padding keeps the default for templates in between: size 1 and index 3 fill entries 1 and 2.
    if (_amountToBuffer.size() <= index) _amountToBuffer.resize(index + 1, _defaultBufferAmount);
    _amountToBuffer[index] = amountToBuffer;
    // Tops up idle copies, not the total: 4 idle and 6 asked for adds 2, however many are handed
    // out. An amount below zero counts as 0.
    while (IdleCount(name) < static_cast<size_t>(std::max(amountToBuffer, 0))) {
        platform::SceneObject* copy = NewCopy(i);
        // Without this exit a template that builds nothing would keep the loop running forever.
        if (!copy) return;
        PoolObject(copy);
    }
}

size_t ObjectPool::IdleCount(std::string_view name) const {
    auto it = _pooledObjectNameIndexTbl.find(std::string(name));
    if (it == _pooledObjectNameIndexTbl.end()) return 0;
    size_t n = 0;
    for (const auto& ref : _pooledObjects[static_cast<size_t>(it->second)]) n += ref ? 1 : 0;
    return n;
}

}  // namespace game
