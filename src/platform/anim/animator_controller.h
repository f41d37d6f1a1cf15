#pragma once
// An animation controller: the parameters a model's animator declares and its states with the
// transitions between them. States are addressed by the hash of their name (Animator::
// StringToHash). What a state looks like is up to whoever reads the animator (a pose driver on the
// model); the controller only keeps time and switches states.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/asset.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
};

struct AnimatorCondition {
    enum class Op { IfTrue, IfFalse, Greater, Less, Equals, NotEqual };
    int32_t parameter = 0;  // hash
    Op op = Op::IfTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    int32_t from = 0;  // state hash; 0 = from any state
    int32_t to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // When set, the transition waits until the source state has played once (its length).
    bool hasExitTime = false;
};

struct AnimatorState {
    std::string name;
    int32_t hash = 0;
    float lengthSec = 1;
    bool loop = true;
};

class AnimatorController : public Asset {
  public:
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorController& AddState(std::string name, float lengthSec, bool loop);
    AnimatorController& AddTransition(AnimatorTransition t);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const AnimatorState* FindState(int32_t hash) const;
    const AnimatorParameter* FindParameter(int32_t hash) const;
    int32_t defaultState() const { return states_.empty() ? 0 : states_.front().hash; }

  private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace platform
