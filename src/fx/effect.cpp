/*
 * Looks the animator up once in Start, then compares its state hash in Update.
 */
#include "fx/effect.h"

#include "data/resource_mgr.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene_object.h"

namespace game {

void Effect::Start() {
    _ani = GetComponent<platform::Animator>();
}

void Effect::Update() {
    static const int32_t kPlayHash = platform::Animator::StringToHash("Play");
    const platform::Animator* ani = _ani.Get();
    // An object already waiting for destruction is not handed to DestroyGameObj again.
    if (!ani || sceneObject().destroyPending()) return;
    if (ani->currentState() != kPlayHash) ResourceMgr::DestroyGameObj(&sceneObject(), 0);
}

}  // namespace game
