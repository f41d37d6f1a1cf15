#pragma once
// A running figure (the player's runner, a hired trainer, a rival racer) holding one
// interchangeable model. It never moves itself: the scene and its module place it every frame.
// It starts and stops the model's animations, shows the dash particles and resets itself to the
// start position.

#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "sim/character.h"
#include "sim/character_collider.h"

namespace game {

class CharacterController : public platform::Component {
  public:
    // Animator names, hashed once per process (the hash is a pure function of the name).
    static inline const int32_t s_StartHash = platform::Animator::StringToHash("Start");
    static inline const int32_t s_DeadParam = platform::Animator::StringToHash("Dead");
    static inline const int32_t s_RunStartHash = platform::Animator::StringToHash("runStart");
    static inline const int32_t WaitHash = platform::Animator::StringToHash("Wait");  // unused
    // StopMoving's request to finish and idle.
    static inline const int32_t IdleHash = platform::Animator::StringToHash("Idle");
    static inline const int32_t s_MovingParam = platform::Animator::StringToHash("Moving");
    static inline const int32_t _endParam = platform::Animator::StringToHash("End");
    // Int parameter choosing one of five idle variants (0 to 4).
    static inline const int32_t RandomIdleParam = platform::Animator::StringToHash("RandomIdle");

    // Every figure is put here by Init; the track starts the runner 2 units into its first piece.
    static inline const platform::Vector3 StartingPosition{0, 0, 2};
    static constexpr int32_t k_StartingLane = 1;
    // Layer index of obstacles (no obstacles in this game; kept for the mask below).
    static constexpr int32_t kObstacleLayer = 9;

    platform::Ref<Character> _character;
    platform::Ref<CharacterCollider> characterCollider;
    platform::Ref<platform::SceneObject> _dashParticle;
    int32_t m_CurrentLane = k_StartingLane;
    platform::Vector3 m_TargetPosition{0, 0, 0};
    int32_t m_ObstacleLayer = 0;

    // Destroys the model's scene object, if any.
    void ResetCharacter();
    // The model goes under the collider anchor with the placement it has relative to it.
    void SetCharacter(Character* character);
    void Init();
    void Begin();
    void End() {}
    void StartDash();
    void EndDash();
    // Plays "runStart" once per run start; calling it while running changes nothing.
    void StartRunning();
    // The Idle hash finishes with a random idle; any other id plays that state. No effect unless
    // running.
    void StopMoving(int32_t id);
    void ChangeLane(int32_t) {}

    // True while the model's "Moving" is set.
    bool IsMoving() const;

  private:
    platform::Animator* animator() const;
};

}  // namespace game
