/*
 * Runs a small state machine over named, hashed states. Update passes the frame time to Advance,
 * which tests the controller's transitions in the order they were added and switches state through
 * Play. Parameter values live in the animator, which only reads the controller. The controller's
 * Add methods return the controller for chaining, and its first added state is the default.
 */
#include "platform/anim/animator.h"

#include "platform/time/time.h"

namespace platform {

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Unsigned bytes keep characters above 127 from being sign-extended, which would change the
    // hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = controller_ ? controller_->defaultState() : 0;
    stateTime_ = 0;
}

void Animator::Play(int32_t stateHash) {
    state_ = stateHash;
    stateTime_ = 0;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = controller_ ? controller_->FindState(state_) : nullptr;
    // An unknown state or a length of zero counts as one second, which keeps the division valid.
    const float len = s && s->lengthSec > 0 ? s->lengthSec : 1.0f;
    return stateTime_ / len;
}

bool Animator::HasParameterOfType(std::string_view name, AnimatorParameterType type) const {
    if (name.empty() || !controller_) return false;
    for (const auto& p : controller_->parameters())
        if (p.name == name && p.type == type) return true;
    return false;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // A parameter that was never set reads as 0, so IfFalse holds for it; a transition without
    // conditions holds at once.
    for (const auto& c : t.conditions) {
        const float v = Value(c.parameter);
        switch (c.op) {
            case AnimatorCondition::Op::IfTrue:
                if (v == 0) return false;
                break;
            case AnimatorCondition::Op::IfFalse:
                if (v != 0) return false;
                break;
            case AnimatorCondition::Op::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Op::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorCondition::Op::Equals:
                if (v != c.threshold) return false;
                break;
            case AnimatorCondition::Op::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::Advance(float dt) {
    stateTime_ += dt;
    if (!controller_) return;
    const AnimatorState* current = controller_->FindState(state_);
    for (const auto& t : controller_->transitions()) {
        if (t.from != 0 && t.from != state_) continue;
        if (t.to == state_ && t.from == 0) continue;  // "any state" does not re-enter itself
        if (t.hasExitTime && current && stateTime_ < current->lengthSec) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared only after every condition has held, so a transition that fails
        // leaves them set for a later one.
        for (const auto& c : t.conditions) {
            const AnimatorParameter* p = controller_->FindParameter(c.parameter);
            if (p && p->type == AnimatorParameterType::Trigger) Slot(c.parameter) = 0;
        }
        Play(t.to);
        // One transition at most per call, and time past the switch is dropped: 0.9 + 0.2 s in a 1
        // s state starts the next at 0, not 0.1.
        break;
    }
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    // Hashed first, as the move below may leave the name empty.
    const int32_t hash = Animator::StringToHash(name);
    parameters_.push_back({std::move(name), hash, type});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float lengthSec, bool loop) {
    const int32_t hash = Animator::StringToHash(name);
    states_.push_back({std::move(name), hash, lengthSec, loop});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
    return *this;
}

// The pointer leads into the vector, so a later AddState can invalidate it; the first match wins.
const AnimatorState* AnimatorController::FindState(int32_t hash) const {
    for (const auto& s : states_)
        if (s.hash == hash) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(int32_t hash) const {
    for (const auto& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

}  // namespace platform
