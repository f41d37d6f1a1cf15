/*
 * Awake writes the starting offset and Update adds speed times frame time, counting on even while
 * no renderer takes the value.
 */
#include "sim/cloud.h"

#include "platform/render/material.h"
#include "platform/time/time.h"

namespace game {

void Cloud::Awake() {
    if (auto* r = _renderer.Get())
        r->material().SetColor("_MainTex_ST", glm::vec4(1, 1, _offset, 0));
}

void Cloud::Update() {
    _offset += platform::Time::deltaTime() * _scrollSpd;
    if (auto* r = _renderer.Get())
        r->material().SetColor("_MainTex_ST", glm::vec4(1, 1, _offset, 0));
}

}  // namespace game
