/*
 * Eases an object's local position exponentially: Begin sets the goal and enables the component,
 * then Update closes part of the gap each frame until it disables the component.
 */
#include "fx/spring_position.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace game {

SpringPosition* SpringPosition::Begin(platform::SceneObject& object, platform::Vector3 target,
                                      float strength) {
    auto* spring = object.GetComponent<SpringPosition>();
    if (spring == nullptr) spring = object.AddComponent<SpringPosition>();
    spring->target = target;
    spring->strength = strength;
    // Update disables the component on arrival, so a reused one has to be enabled again.
    spring->SetEnabled(true);
    return spring;
}

void SpringPosition::Update() {
    const float dt =
        ignoreTimeScale ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
    const platform::Vector3 p = transform().localPosition();
    // Frame-rate independent: the share left after t seconds is exp(-strength × t).
    const float share = 1 - std::exp(-strength * dt);
    // With strength 10 and dt 0.1 the share is about 0.632, so a gap of 10 shrinks to about 3.68.
    const platform::Vector3 next = p + (target - p) * share;
    if (glm::length(target - next) < kArriveDistance) {
        transform().SetLocalPosition(target);
        SetEnabled(false);
        return;
    }
    transform().SetLocalPosition(next);
}

}  // namespace game
