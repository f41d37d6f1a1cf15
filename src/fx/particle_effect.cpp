/*
 * Passes each call on to the systems and tweens wired into the template. SetColor and PlayEffect
 * go through _psInfos and skip handles that no longer resolve, while SetTargetUiTransform searches
 * the object's hierarchy instead, so it also scales systems missing from that list.
 */
#include "fx/particle_effect.h"

#include "fx/ui_effect_emitter_widget.h"
#include "platform/scene/scene_object.h"

namespace game {

void ParticleEffect::Init(std::span<const InputEffectData>, VoidCallback) {}

void ParticleEffect::SetColor(platform::Color color) {
    for (const PsInfo& info : _psInfos)
        if (platform::ParticleSystem* ps = info.ps.Get()) ps->startColor = color;
}

void ParticleEffect::PlayEffect() {
    for (const PsInfo& info : _psInfos)
        if (platform::ParticleSystem* ps = info.ps.Get()) ps->Play();
}

void ParticleEffect::PlayInScene() {
    if (auto* ps = GetComponent<platform::ParticleSystem>()) ps->Play();
    for (const TweenerInfo& tw : _tweeners) tw.Play();
}

void ParticleEffect::SetTargetUiTransform(platform::Transform* targetUiTf,
                                          platform::ui::Panel* parentPanel, int baseDepth) {
    if (auto* emitter = GetComponent<UIEffectEmitterWidget>())
        emitter->SetDepth(targetUiTf, parentPanel, baseDepth);
    transform().SetLocalScale(_scale);
    std::vector<platform::ParticleSystem*> systems;
    sceneObject().GetComponentsInChildren(systems, true);
    for (platform::ParticleSystem* ps : systems) ps->transform().SetLocalScale(_scale);
    // Started after the scale writes, so those cannot overwrite a tween that drives scale.
    for (const TweenerInfo& tw : _tweeners) tw.Play();
}

}  // namespace game
