/*
 * Hooks the object's particle system once, so that its stop event hands the object to the current
 * pool. The pool is looked up at each stop, not stored.
 */
#include "fx/particle_system_callback.h"

#include "fx/object_pool.h"
#include "platform/app/debug.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"

namespace game {

void ParticleSystemCallback::Awake() {
    if (bound_) return;
    auto* ps = GetComponent<platform::ParticleSystem>();
    if (!ps) return;
    // Set only after a system is found, so a repeated Awake cannot register the callback twice.
    bound_ = true;
    // The callback holds a handle instead of a bare this, so a stop event that arrives after the
    // component is gone does nothing.
    ps->AddOnStopped([self = platform::Ref<ParticleSystemCallback>(this)] {
        if (ParticleSystemCallback* cb = self.Get()) cb->OnParticleSystemStopped();
    });
}

void ParticleSystemCallback::OnParticleSystemStopped() {
    ObjectPool* pool = ObjectPool::current();
    if (!pool) {
        platform::Debug::LogWarning("pool: a particle object stopped with no pool in the scene: '" +
                                    sceneObject().name() + "'");
        return;
    }
    pool->PoolObject(&sceneObject());
}

}  // namespace game
