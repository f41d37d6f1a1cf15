/*
 * Animates a distortion ring by feeding a material's shader parameters, which a post-process pass
 * on the camera draws. The StartIt and ReverseIt overloads lead into Begin, which writes the
 * starting values and launches Expand or Contract. That routine then steps once per frame, moving
 * the radius, deriving the strength from it and re-centring on the target, until a threshold hands
 * over to End. SetRadius and SetAmplitude write the member and the shader parameter together, so
 * the two stay in step.
 */
#include "fx/shock_wave.h"

#include <algorithm>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/post_process_pass.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace game {

using platform::Camera;
using platform::Vector2;
using platform::Vector3;

// The pass is created from mat, which works because mat is declared before pass_ in the class and
// is therefore initialised first.
ShockWave::ShockWave()
    : mat(std::make_shared<platform::render::Material>("Custom/ShockWave")),
      pass_(platform::render::PostProcessPass::ForMaterial(mat)) {}

// Defaulted here because the unique_ptr needs the complete PostProcessPass type, which the header
// only forward-declares.
ShockWave::~ShockWave() = default;

ShockWave* ShockWave::Get() {
    Camera* cam = Camera::main();
    if (!cam) {
        platform::Debug::LogError("shockwave: no main camera to put a wave on");
        return nullptr;
    }
    return cam->sceneObject().AddComponent<ShockWave>();
}

void ShockWave::OnEnable() {
    // The pass draws the image through this wave's material after the camera has rendered;
    // several waves on one camera chain their passes in the order they were added.
    Camera* cam = GetComponent<Camera>();
    // Remembered so that OnDisable removes the pass from the camera that received it.
    camera_ = cam;
    if (cam && pass_) cam->AddPass(pass_.get());
}

void ShockWave::OnDisable() {
    if (Camera* cam = camera_.Get(); cam && pass_) cam->RemovePass(pass_.get());
}

void ShockWave::SetRadius(float value) {
    _radius = value;
    mat->SetFloat("_Radius", value);
}

void ShockWave::SetAmplitude(float value) {
    _amplitude = value;
    mat->SetFloat("_Amplitude", value);
}

// The centre has no member of its own; the material's parameters are its only store.
Vector2 ShockWave::center() const {
    return {mat->GetFloat("_CenterX"), mat->GetFloat("_CenterY")};
}

void ShockWave::SetCenter(Vector3 position, Space space) {
    Camera* cam = Camera::main();
    // Without a main camera the ring keeps its last centre.
    if (!cam) return;
    const Vector3 vp = space == Space::Screen ? cam->ScreenToViewportPoint(position)
                                              : cam->WorldToViewportPoint(position);
    mat->SetFloat("_CenterX", vp.x);
    mat->SetFloat("_CenterY", vp.y);
}

void ShockWave::FollowTarget() {
    if (platform::SceneObject* t = _target.Get())
        SetCenter(t->transform().position(), Space::World);
}

void ShockWave::UpdateAmplitude() {
    // The inner max keeps the clamp bounds in order when _maxRadius is negative. With a maximum of
    // 1, radius 0.25 gives 75 % of maxAmplitude, and the starting -0.2 counts as 0 and gives all
    // of it.
    const float r = std::clamp(_radius, 0.0f, std::max(_maxRadius, 0.0f));
    SetAmplitude(_maxRadius > 0 ? maxAmplitude * (1 - r / _maxRadius) : 0.0f);
}

void ShockWave::Begin(bool expand, Vector3 position, Space space, platform::SceneObject* target,
                      float MaxRadius, float Speed, float Amplitude) {
    SetRadius(expand ? kStartRadius : MaxRadius);
    _maxRadius = MaxRadius;
    _speed = Speed;
    // These match what UpdateAmplitude yields at each starting radius: full strength below zero,
    // none at MaxRadius. maxAmplitude keeps the peak, while _amplitude changes every step.
    SetAmplitude(expand ? Amplitude : 0.0f);
    maxAmplitude = Amplitude;
    _target = target;
    // A target takes precedence over position, which is then ignored.
    if (target)
        FollowTarget();
    else
        SetCenter(position, space);
    mat->SetFloat("_ScreenRatio", static_cast<float>(platform::Screen::height()) /
                                      static_cast<float>(std::max(1, platform::Screen::width())));
    // A wave can be restarted while it runs; without this the old routine would go on changing the
    // same radius beside the new one.
    StopAllRoutines();
    finished_ = false;
    StartRoutine(expand ? Expand() : Contract());
}

void ShockWave::End() {
    // Set before the destroy request, which names only this component and not the camera's object.
    finished_ = true;
    world().Destroy(this);
}

platform::Routine ShockWave::Expand() {
    while (true) {
        // Each step covers a share of the remaining distance, so for shares below 1 the radius
        // only approaches _maxRadius; ending at a fraction of it lets the wave finish.
        if (_radius >= kEndFraction * _maxRadius) {
            End();
            co_return;
        }
        if (!Paused) {
            // Capped at 1 so a long frame lands on the goal instead of overshooting. With dt 0.1,
            // speed 2 and a maximum of 1, k is 0.2 and the radius goes from -0.2 to 0.04.
            const float k = std::clamp(platform::Time::deltaTime() * _speed, 0.0f, 1.0f);
            SetRadius(_radius + (_maxRadius - _radius) * k);
            UpdateAmplitude();
            FollowTarget();
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine ShockWave::Contract() {
    while (true) {
        // The easing aims at kContractGoal, which lies beyond this threshold, so the radius really
        // crosses it. From 1 with k = 0.2 the first step gives 1 - 1.3 × 0.2 = 0.74.
        if (_radius <= kStartRadius) {
            End();
            co_return;
        }
        if (!Paused) {
            const float k = std::clamp(platform::Time::deltaTime() * _speed, 0.0f, 1.0f);
            SetRadius(_radius + (kContractGoal - _radius) * k);
            UpdateAmplitude();
            FollowTarget();
        }
        co_await platform::NextFrame{};
    }
}

// The argument type picks the space: a Vector2 is read as screen pixels, a Vector3 without a flag
// as a world position.
void ShockWave::StartIt(Vector2 Position, float MaxRadius, float Speed, float Amplitude) {
    Begin(true, Vector3(Position, 0), Space::Screen, nullptr, MaxRadius, Speed, Amplitude);
}
void ShockWave::StartIt(Vector3 Position, float MaxRadius, float Speed, float Amplitude) {
    Begin(true, Position, Space::World, nullptr, MaxRadius, Speed, Amplitude);
}
void ShockWave::StartIt(Vector3 Position, bool IsScreenPosition, float MaxRadius, float Speed,
                        float Amplitude) {
    Begin(true, Position, IsScreenPosition ? Space::Screen : Space::World, nullptr, MaxRadius,
          Speed, Amplitude);
}
void ShockWave::StartIt(platform::SceneObject& Target, float MaxRadius, float Speed,
                        float Amplitude) {
    Begin(true, {}, Space::World, &Target, MaxRadius, Speed, Amplitude);
}
void ShockWave::ReverseIt(Vector2 Position, float MaxRadius, float Speed, float Amplitude) {
    Begin(false, Vector3(Position, 0), Space::Screen, nullptr, MaxRadius, Speed, Amplitude);
}
void ShockWave::ReverseIt(Vector3 Position, float MaxRadius, float Speed, float Amplitude) {
    Begin(false, Position, Space::World, nullptr, MaxRadius, Speed, Amplitude);
}
void ShockWave::ReverseIt(Vector3 Position, bool IsScreenPosition, float MaxRadius, float Speed,
                          float Amplitude) {
    Begin(false, Position, IsScreenPosition ? Space::Screen : Space::World, nullptr, MaxRadius,
          Speed, Amplitude);
}
void ShockWave::ReverseIt(platform::SceneObject& Target, float MaxRadius, float Speed,
                          float Amplitude) {
    Begin(false, {}, Space::World, &Target, MaxRadius, Speed, Amplitude);
}

void ShockWave::AllPause() {
    if (auto* world = platform::World::CurrentOrNull())
        for (ShockWave* w : world->FindObjectsOfType<ShockWave>()) w->Pause();
}

void ShockWave::AllUnPause() {
    if (auto* world = platform::World::CurrentOrNull())
        for (ShockWave* w : world->FindObjectsOfType<ShockWave>()) w->UnPause();
}

void ShockWave::DestoryAll() {
    if (auto* world = platform::World::CurrentOrNull())
        for (ShockWave* w : world->FindObjectsOfType<ShockWave>()) world->Destroy(w);
}

}  // namespace game
