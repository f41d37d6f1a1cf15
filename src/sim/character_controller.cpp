/*
 * Swaps the figure's model and drives its animation. Animation calls go through animator(), which
 * is null without a model or when the model has no animator, and the callers then skip them. The
 * model's own Moving parameter is the only record of running: StartRunning sets it and StopMoving
 * clears it.
 */
#include "sim/character_controller.h"

#include "platform/app/random.h"
#include "platform/scene/world.h"

namespace game {

using platform::Animator;

Animator* CharacterController::animator() const {
    Character* c = _character.Get();
    return c ? c->animator.Get() : nullptr;
}

void CharacterController::ResetCharacter() {
    if (Character* c = _character.Get()) world().Destroy(&c->sceneObject());
    _character.Reset();
}

void CharacterController::SetCharacter(Character* character) {
    _character = character;
    if (!character) return;
    // Without a collider anchor the model hangs directly under the figure.
    platform::Transform* anchor =
        characterCollider ? &characterCollider->transform() : &transform();
    character->transform().SetParent(anchor, false);
}

void CharacterController::Init() {
    transform().SetPosition(StartingPosition);
    m_TargetPosition = platform::Vector3(0, 0, 0);
    m_CurrentLane = k_StartingLane;
    if (auto* col = characterCollider.Get())
        col->transform().SetLocalPosition(platform::Vector3(0, 0, 0));
    // The layer index becomes a bit mask: 1 << 9 is 512.
    m_ObstacleLayer = 1 << kObstacleLayer;
}

void CharacterController::Begin() {
    if (Animator* a = animator()) a->SetBool(s_DeadParam, false);
    if (auto* col = characterCollider.Get()) col->Init();
    if (Animator* a = animator()) a->Play(s_StartHash);
}

void CharacterController::StartDash() {
    if (auto* p = _dashParticle.Get()) p->SetActive(true);
}

void CharacterController::EndDash() {
    if (auto* p = _dashParticle.Get()) p->SetActive(false);
}

bool CharacterController::IsMoving() const {
    Animator* a = animator();
    return a && a->GetBool(s_MovingParam);
}

void CharacterController::StartRunning() {
    Animator* a = animator();
    if (!a || a->GetBool(s_MovingParam)) return;
    a->Play(s_RunStartHash);
    a->SetBool(s_MovingParam, true);
}

void CharacterController::StopMoving(int32_t id) {
    Animator* a = animator();
    if (!a || !a->GetBool(s_MovingParam)) return;
    // Idle only sets parameters and leaves the change of state to the animator; another id is
    // played directly.
    if (id == IdleHash) {
        a->SetBool(_endParam, true);
        a->SetInteger(RandomIdleParam, platform::Random::Range(0, 5));
    } else {
        a->Play(id);
    }
    // Until this is cleared, StartRunning returns early and "runStart" cannot play again.
    a->SetBool(s_MovingParam, false);
}

}  // namespace game
