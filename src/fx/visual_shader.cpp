/*
 * Runs two independent countdowns, _power and _alpha, and writes them to the materials of the
 * renderers collected by SetOwner. SetRimColor and Hide start a countdown at 1, and Update lowers
 * it and pushes the value out. SetOwner has to come first: without a live owner Update leaves both
 * countdowns where they are.
 */
#include "fx/visual_shader.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace game {

void VisualShader::SetOwner(platform::Transform& owner) {
    _owner = &owner.sceneObject();
    _rendererList.clear();
    std::vector<platform::MeshRenderer*> found;
    // Depth first, the owner first; hidden parts too, so they match once shown.
    owner.sceneObject().GetComponentsInChildren<platform::MeshRenderer>(found, true);
    for (auto* r : found) _rendererList.emplace_back(r);
    _activeRimPower = false;
}

template <class Fn>
void VisualShader::ForEachMaterial(Fn&& fn) {
    // A renderer destroyed since SetOwner yields null here and is passed over.
    for (const auto& ref : _rendererList)
        if (platform::MeshRenderer* r = ref.Get()) fn(r->material());
}

void VisualShader::SetRimColor(const platform::Color& color) {
    _power = 1;
    const glm::vec4 value(color.r, color.g, color.b, color.a);
    ForEachMaterial([&](platform::render::Material& m) { m.SetColor("_RimColor", value); });
    _activeRimPower = true;
}

// Calling this during a fade restarts it from full alpha and replaces the waiting callback, which
// is then not called.
void VisualShader::Hide(VoidCallback cb) {
    _cb = std::move(cb);
    _alpha = 1;
    _activeHide = true;
}

void VisualShader::Update() {
    const float dt = platform::Time::deltaTime();
    if (_activeRimPower && _owner) {
        _power -= 2 * dt;
        // Clamped so that an overshoot is not written: 0.02 less 2 × 0.016 would be -0.012.
        if (_power <= 0) {
            _power = 0;
            _activeRimPower = false;
        }
        ForEachMaterial([&](platform::render::Material& m) { m.SetFloat("_RimPower", _power); });
    }
    if (_activeHide && _owner) {
        _alpha -= 2 * dt;
        if (_alpha <= 0) {
            _alpha = 0;
            // Cleared before the callback runs, so a Hide made inside it stays active.
            _activeHide = false;
            // Moved out first: the callback may hide again with a new one.
            VoidCallback cb = std::move(_cb);
            _cb = nullptr;
            if (cb) cb();
        }
        // Comes after the callback, so a fade restarted there writes 1 here rather than 0.
        ForEachMaterial([&](platform::render::Material& m) { m.SetFloat("_Alpha", _alpha); });
    }
}

}  // namespace game
