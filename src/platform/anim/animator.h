#pragma once
// The animator of a model: parameters by hash (bool, int, float, trigger), the current state and
// the time spent in it. Each frame it advances the state time and takes the first transition of
// its controller whose conditions hold (a trigger is consumed by the transition that uses it).
// Parameters the controller does not declare can still be set (they are kept), so callers that
// do not check first do no harm.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"

namespace platform {

class Animator : public Component {
  public:
    static int32_t StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void Play(int32_t stateHash);
    int32_t currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    bool IsInState(int32_t hash) const { return state_ == hash; }
    // Time in the state over its length (loops keep growing past 1).
    float normalizedTime() const;

    void SetBool(int32_t hash, bool value) { Slot(hash) = value ? 1.0f : 0.0f; }
    bool GetBool(int32_t hash) const { return Value(hash) != 0; }
    void SetInteger(int32_t hash, int32_t value) { Slot(hash) = static_cast<float>(value); }
    int32_t GetInteger(int32_t hash) const { return static_cast<int32_t>(Value(hash)); }
    void SetFloat(int32_t hash, float value) { Slot(hash) = value; }
    float GetFloat(int32_t hash) const { return Value(hash); }
    void SetTrigger(int32_t hash) { Slot(hash) = 1.0f; }
    void ResetTrigger(int32_t hash) { Slot(hash) = 0.0f; }

    // True when the controller declares a parameter with this exact name and type.
    bool HasParameterOfType(std::string_view name, AnimatorParameterType type) const;

    // Advances by dt seconds (Update uses the frame's scaled time).
    void Advance(float dt);
    void Update() override;

  private:
    float Value(int32_t hash) const {
        for (const auto& [h, v] : values_)
            if (h == hash) return v;
        return 0.0f;
    }
    float& Slot(int32_t hash) {
        for (auto& [h, v] : values_)
            if (h == hash) return v;
        return values_.emplace_back(hash, 0.0f).second;
    }
    bool ConditionsHold(const AnimatorTransition& t) const;

    std::shared_ptr<const AnimatorController> controller_;
    // A handful of parameters per animator, read by every transition check of every frame: a
    // flat list searched in order beats a hash map here.
    std::vector<std::pair<int32_t, float>> values_;
    int32_t state_ = 0;
    float stateTime_ = 0;
};

}  // namespace platform
