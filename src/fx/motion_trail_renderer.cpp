#include "fx/motion_trail_renderer.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_baker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace game {

void MotionTrailRenderer::OnEnable() {
    StopAllRoutines();
    StartRoutine(Fade());
}

platform::Routine MotionTrailRenderer::Fade() {
    auto* renderer = GetComponent<platform::MeshRenderer>();
    if (!renderer) renderer = sceneObject().AddComponent<platform::MeshRenderer>();
    if (!baked_) baked_ = std::make_shared<platform::render::Mesh>();
    if (auto* skin = SkinMesh.Get())
        platform::render::BakeMesh(*skin, *baked_, platform::render::BakeSpace::Root);
    else
        baked_->Clear();
    renderer->mesh = baked_;

    float e = 0;
    while (true) {
        fadeValue_ = e;
        renderer->material().SetFloat(ValueName, e);
        co_await platform::Seconds{ValueTimeDelay};
        e += ValueDetail;
        // With the default tenths the eleventh sum is 1.10000014f, already past 1.1f, so the
        // fade ends on its eleventh step with a plain comparison.
        if (e >= kFadeEnd) {
            sceneObject().SetActive(false);
            co_return;
        }
    }
}

}  // namespace game
