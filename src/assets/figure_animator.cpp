/*
 * Builds one state graph and hands it, read-only, to every caller. Controller() runs Build() on
 * its first call; Build() declares parameters, then states, then the transitions that link them by
 * name hash. No transition leaves Start, so a caller has to play runStart directly.
 */
#include "assets/figure_animator.h"

#include <string>

#include "platform/anim/animator.h"

namespace assets {
namespace {

using platform::AnimatorCondition;
using platform::AnimatorParameterType;
using platform::AnimatorTransition;
using Op = AnimatorCondition::Op;

int32_t H(const char* name) {
    return platform::Animator::StringToHash(name);
}

std::shared_ptr<platform::AnimatorController> Build() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddParameter("Dead", AnimatorParameterType::Bool)
        .AddParameter("Moving", AnimatorParameterType::Bool)
        .AddParameter("End", AnimatorParameterType::Bool)
        .AddParameter("RandomIdle", AnimatorParameterType::Int);
    // The first state is where a fresh animator starts.
    c->AddState("Start", 1.6f, true)
        .AddState("runStart", FigureAnimator::kRunStartSec, false)
        .AddState("Run", FigureAnimator::kRunCycleSec, true)
        .AddState("Wait", 2.4f, true)
        .AddState("Idle", 0.3f, false);
    for (int k = 0; k < FigureAnimator::kIdleVariants; ++k)
        c->AddState("Idle" + std::to_string(k), 1.8f, true);

    // With no conditions, exit time alone ends this state, after the same 0.35 s over which
    // FigurePose blends crouch into stride.
    c->AddTransition(
        {.from = H("runStart"), .to = H("Run"), .conditions = {}, .hasExitTime = true});
    // Both running states get the same two exits, which test End for opposite values, so at most
    // one can apply.
    for (const char* running : {"runStart", "Run"}) {
        c->AddTransition(
            {.from = H(running),
             .to = H("Idle"),
             .conditions = {{H("End"), Op::IfTrue, 0}, {H("Moving"), Op::IfFalse, 0}}});
        c->AddTransition(
            {.from = H(running),
             .to = H("Wait"),
             .conditions = {{H("End"), Op::IfFalse, 0}, {H("Moving"), Op::IfFalse, 0}}});
    }
    // RandomIdle must be 0 to 4: 3 leads to Idle3, while 7 matches nothing and leaves the figure
    // in Idle.
    for (int k = 0; k < FigureAnimator::kIdleVariants; ++k) {
        c->AddTransition({.from = H("Idle"),
                          .to = H(("Idle" + std::to_string(k)).c_str()),
                          .conditions = {{H("RandomIdle"), Op::Equals, static_cast<float>(k)}}});
    }
    return c;
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> FigureAnimator::Controller() {
    static const std::shared_ptr<const platform::AnimatorController> shared = Build();
    return shared;
}

}  // namespace assets
