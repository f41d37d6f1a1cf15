#include "fx/motion_trail.h"

#include "fx/motion_trail_renderer.h"
#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace game {

using platform::MeshRenderer;
using platform::SceneObject;
using platform::Transform;

void MotionTrail::OnEnable() {
    if (TargetSkinMesh && !ValueName.empty()) {
        StopAllRoutines();
        StartRoutine(Emit());
        if (UseLifeTime) StartRoutine(LifeTime());
    }
    GatherMaterials();
}

platform::Routine MotionTrail::Emit() {
    while (true) {
        NeedObject = false;
        // Fixed before the walk: when the last ghost is busy, CreateTrailMotion adds a copy at
        // index `last`, and the walk reaches it. A trail holding only its template gets its
        // first ghost here and uses it on the next tick, instead of adding copies forever.
        // A runner destroyed mid-dash (a scene change) leaves nothing to copy.
        const int last = TargetSkinMesh ? static_cast<int>(transform().childCount()) : 0;
        for (int n = 1; n <= last; ++n) {
            if (CreateTrailMotion(n)) {
                NeedObject = true;
                break;
            }
        }
        co_await platform::Seconds{ExportSpeedDelay};
    }
}

platform::Routine MotionTrail::LifeTime() {
    co_await platform::Seconds{EffectLifeTime};
    // Ends the emission (and this routine); ghosts on screen finish their own fade.
    StopAllRoutines();
}

bool MotionTrail::CreateTrailMotion(int ArrayNum) {
    // Index 0 is the template: it is copied, never shown.
    if (ArrayNum < 1) return false;
    const auto n = static_cast<size_t>(ArrayNum);
    const size_t count = transform().childCount();
    if (n < count) {
        SceneObject& ghost = transform().GetChild(n)->sceneObject();
        if (!ghost.activeSelf()) {
            SceneObject* target = TargetSkinMesh.Get();
            if (!target) return false;
            ghost.transform().SetPositionAndRotation(target->transform().position(),
                                                     target->transform().rotation());
            if (auto* r = ghost.GetComponent<MotionTrailRenderer>()) {
                r->SkinMesh = TargetSkinMesh;
                r->ValueName = ValueName;
                r->ValueTimeDelay = ValueTimeDelay;
                r->ValueDetail = ValueDetail;
            }
            ghost.SetActive(true);
            return true;
        }
        if (n + 1 < count) return false;
    }
    AddGhostCopy();
    return false;
}

void MotionTrail::AddGhostCopy() {
    Transform* tplTransform = transform().GetChild(0);
    if (!tplTransform) {
        platform::Debug::LogWarning("trail: " + sceneObject().name() + " has no ghost template");
        return;
    }
    SceneObject& tpl = tplTransform->sceneObject();
    SceneObject* copy = world().CreateObject(tpl.name(), &transform());
    // Inactive before any component is added, so nothing wakes until the ghost is used.
    copy->SetActive(false);
    copy->transform().SetLocalPosition(tpl.transform().localPosition());
    copy->transform().SetLocalRotation(tpl.transform().localRotation());
    copy->transform().SetLocalScale(tpl.transform().localScale());

    if (auto* tplRenderer = tpl.GetComponent<MeshRenderer>()) {
        auto* renderer = copy->AddComponent<MeshRenderer>();
        renderer->mesh = tplRenderer->mesh;
        renderer->layer = tplRenderer->layer;
        // The template's own material carries the colours SetColor gave it.
        renderer->SetSharedMaterial(
            std::make_shared<platform::render::Material>(tplRenderer->material()));
        renderer->material();
        if (!_mats.empty()) _mats.emplace_back(renderer);
    }
    auto* ghostRenderer = copy->AddComponent<MotionTrailRenderer>();
    if (auto* tplGhost = tpl.GetComponent<MotionTrailRenderer>()) {
        ghostRenderer->ValueName = tplGhost->ValueName;
        ghostRenderer->ValueDetail = tplGhost->ValueDetail;
        ghostRenderer->ValueTimeDelay = tplGhost->ValueTimeDelay;
    }
}

void MotionTrail::GatherMaterials() {
    if (!_mats.empty()) return;
    for (Transform* child : transform().children()) {
        auto* renderer = child->sceneObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        // Each ghost fades on its own, so each needs its own material instance.
        renderer->material();
        _mats.emplace_back(renderer);
    }
}

void MotionTrail::SetColor(const std::string& id, const platform::Color& color) {
    GatherMaterials();
    const glm::vec4 value(color.r, color.g, color.b, color.a);
    for (const auto& renderer : _mats)
        if (auto* r = renderer.Get()) r->material().SetColor(id, value);
}

size_t MotionTrail::ghostCount() const {
    const size_t count = transform().childCount();
    return count > 0 ? count - 1 : 0;
}

size_t MotionTrail::activeGhostCount() const {
    size_t active = 0;
    const auto& children = transform().children();
    for (size_t i = 1; i < children.size(); ++i)
        if (children[i]->sceneObject().activeSelf()) ++active;
    return active;
}

}  // namespace game
