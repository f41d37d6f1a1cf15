/*
 * Shows one frozen pose and fades it by writing a single material float. Two inputs meet there:
 * Fade steps fadeValue_ on a timer, and LateUpdate re-evaluates NearFade between those steps. Both
 * write the larger of the two, and shownFade_ holds the value last written. SkinMesh and the Value
 * fields have to be set before the object is activated, because activation starts the fade.
 */
#include "fx/motion_trail_renderer.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_baker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace game {

void MotionTrailRenderer::OnEnable() {
    // Keeps a single Fade running per ghost; two would overwrite each other's fadeValue_.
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
        shownFade_ = std::max(e, NearFade());
        renderer->material().SetFloat(ValueName, shownFade_);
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

float MotionTrailRenderer::NearFade() const {
    const platform::SceneObject* runner = SkinMesh.Get();
    const platform::Camera* cam = platform::Camera::main();
    if (!runner || !cam) return 0;
    const platform::Vector3 eye = cam->transform().position();
    const platform::Vector3 forward = cam->transform().forward();
    // Positive when the ghost is nearer the camera: runner at depth 5, ghost at 4.4 gives 0.6, and
    // 0.6 / 1.2 fades it by half.
    const float lead = glm::dot(runner->transform().position() - eye, forward) -
                       glm::dot(transform().position() - eye, forward);
    return std::clamp(lead / kNearFadeDepth, 0.0f, 1.0f);
}

void MotionTrailRenderer::LateUpdate() {
    const float shown = std::max(fadeValue_, NearFade());
    // Exact comparison suffices, since shownFade_ is a stored copy of the same calculation's
    // result.
    if (shown == shownFade_) return;
    shownFade_ = shown;
    if (auto* renderer = GetComponent<platform::MeshRenderer>())
        renderer->material().SetFloat(ValueName, shown);
}

}  // namespace game
