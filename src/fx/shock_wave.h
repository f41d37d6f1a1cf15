#pragma once
// A screen-space shock wave: a distortion ring drawn as a post-process pass of the main camera.
// Each wave is its own component on the main camera's object (Get() adds one), owns a
// "Custom/ShockWave" material, animates the ring every frame and destroys itself when done.
//
// StartIt expands the ring from radius -0.2 towards maxRadius (ending at 99.5 % of it);
// ReverseIt contracts it from maxRadius to -0.2. Both ease by lerp(radius, goal, dt × speed)
// each frame; the strength is maxAmplitude × (1 - radius / maxRadius), radius clamped to
// [0, maxRadius], so it is full at the centre and fades as the ring grows. The centre is given
// in screen pixels (y up from the bottom), in world space, or as an object the ring follows.
// A paused wave keeps its ring and is not destroyed until resumed. Radius is in viewport units
// measured along x; "_ScreenRatio" (height ÷ width) keeps the ring round.

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/math_types.h"

namespace platform {
class Camera;
namespace render {
class Material;
class PostProcessPass;
}  // namespace render
}  // namespace platform

namespace game {

class ShockWave : public platform::Component {
  public:
    static constexpr float kStartRadius = -0.2f;
    static constexpr float kContractGoal = -0.3f;
    static constexpr float kEndFraction = 0.995f;

    std::shared_ptr<platform::render::Material> mat;
    float maxAmplitude = 0;
    bool Paused = false;

    ShockWave();
    ~ShockWave() override;

    // A new wave on the main camera's object; null (with an error line) without a main camera.
    static ShockWave* Get();

    void StartIt(platform::Vector2 Position, float MaxRadius, float Speed, float Amplitude);
    void StartIt(platform::Vector3 Position, float MaxRadius, float Speed, float Amplitude);
    void StartIt(platform::Vector3 Position, bool IsScreenPosition, float MaxRadius, float Speed,
                 float Amplitude);
    void StartIt(platform::SceneObject& Target, float MaxRadius, float Speed, float Amplitude);
    void ReverseIt(platform::Vector2 Position, float MaxRadius, float Speed, float Amplitude);
    void ReverseIt(platform::Vector3 Position, float MaxRadius, float Speed, float Amplitude);
    void ReverseIt(platform::Vector3 Position, bool IsScreenPosition, float MaxRadius, float Speed,
                   float Amplitude);
    void ReverseIt(platform::SceneObject& Target, float MaxRadius, float Speed, float Amplitude);

    void Pause() { Paused = true; }
    void UnPause() { Paused = false; }
    void PauseToggle() { Paused = !Paused; }

    static void AllPause();
    static void AllUnPause();
    static void DestoryAll();

    float radius() const { return _radius; }
    void SetRadius(float value);
    float maxRadius() const { return _maxRadius; }
    void SetMaxRadius(float value) { _maxRadius = value; }
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float amplitude() const { return _amplitude; }
    void SetAmplitude(float value);
    platform::SceneObject* target() const { return _target.Get(); }
    void SetTarget(platform::SceneObject* value) { _target = value; }
    // The ring's centre in viewport coordinates.
    platform::Vector2 center() const;
    bool finished() const { return finished_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Space { Screen, World };
    void Begin(bool expand, platform::Vector3 position, Space space, platform::SceneObject* target,
               float MaxRadius, float Speed, float Amplitude);
    void SetCenter(platform::Vector3 position, Space space);
    void FollowTarget();
    void UpdateAmplitude();
    void End();
    platform::Routine Expand();
    platform::Routine Contract();

    float _radius = 0;
    float _maxRadius = 0;
    float _speed = 0;
    float _amplitude = 0;
    platform::Ref<platform::SceneObject> _target;
    std::unique_ptr<platform::render::PostProcessPass> pass_;
    platform::Ref<platform::Camera> camera_;
    bool finished_ = false;
};

}  // namespace game
