#pragma once
// Scene-object singletons.
//
// DontDestroySingleton<T>: created on first access (Instance) on a new scene object named after
// T, or adopted from a T already in the scene; survives scene loads. A second instance (say a
// manager placed in a reloaded scene) logs and destroys its own object, so the first stays in
// charge. At quit the registration is cleared (QuitHandler, overridable).
// SingletonMono<T>: the same for a component of one scene (not kept across loads).
// Singleton<T>: a plain object made on first use; its Init runs once it is whole.
//
// The registration is a handle: when the object goes (end of a test, shutdown) Instance makes a
// new one instead of returning a dangling pointer.

#include <string>

#include "core/type_name.h"
#include "platform/app/debug.h"
#include "platform/scene/world.h"

namespace game {

template <class T>
class DontDestroySingleton : public platform::Component {
  public:
    static T* Instance() {
        if (!instance_) {
            if (auto* world = platform::World::CurrentOrNull()) {
                if (T* found = world->FindObjectOfType<T>()) instance_ = found;
                if (!instance_) world->CreateObject(TypeName<T>())->template AddComponent<T>();
            }
        }
        if (!instance_)
            platform::Debug::LogError("Problem during the creation of " + TypeName<T>());
        return instance_.Get();
    }
    // The registered instance without creating one.
    static T* InstanceIfExists() { return instance_.Get(); }

    void Awake() override {
        if (instance_ && instance_.Get() != this) {
            platform::Debug::Log("singleton already Awake. Destroy(this):" + sceneObject().name());
            duplicate_ = true;
            world().Destroy(&sceneObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        SingletonAwaked();
        world().DontDestroyOnLoad(&sceneObject());
    }
    void OnApplicationQuit() override { QuitHandler(); }

  protected:
    virtual void QuitHandler() { instance_.Reset(); }
    virtual void SingletonAwaked() {}
    bool isDuplicate() const { return duplicate_; }

  private:
    static inline platform::Ref<T> instance_;
    bool duplicate_ = false;
};

template <class T>
class SingletonMono : public platform::Component {
  public:
    static T* Instance() {
        if (!instance_) {
            if (auto* world = platform::World::CurrentOrNull()) {
                if (T* found = world->FindObjectOfType<T>()) instance_ = found;
                if (!instance_) world->CreateObject(TypeName<T>())->template AddComponent<T>();
            }
        }
        if (!instance_)
            platform::Debug::LogError("Problem during the creation of " + TypeName<T>());
        return instance_.Get();
    }
    void Awake() override {
        if (instance_ && instance_.Get() != this) {
            platform::Debug::Log("singleton already Awake. Destroy(this):" + sceneObject().name());
            world().Destroy(&sceneObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        SingletonAwaked();
    }
    void OnApplicationQuit() final { instance_.Reset(); }

  protected:
    virtual void SingletonAwaked() {}

  private:
    static inline platform::Ref<T> instance_;
};

// Init runs once, right after T is fully built, so T's own Init is the one that runs. (Called
// from the base constructor, as it once was, it would only ever reach this empty version: a
// virtual call during construction stops at the class being constructed.)
template <class T>
class Singleton {
  public:
    static T& Instance() {
        static T& instance = Create();
        return instance;
    }

  protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    virtual void Init() {}

  private:
    static T& Create() {
        static T object;
        static_cast<Singleton&>(object).Init();
        return object;
    }
};

}  // namespace game
