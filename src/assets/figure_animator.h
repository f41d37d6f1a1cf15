#pragma once
// The animation controller every runner model shares. The game needs the states "Start",
// "runStart", "Wait" and "Idle", the bools "Dead", "Moving", "End" and the int "RandomIdle";
// around them sit a running loop ("Run") and the five idle variants "Idle0" to "Idle4" that
// "RandomIdle" chooses once a figure has finished (End set, Moving cleared).
//
//   Start ──(StartRunning plays runStart)──> runStart ──(once played)──> Run
//   runStart / Run ──(End and not Moving)──> Idle ──(RandomIdle = k)──> Idle<k>
//   runStart / Run ──(not Moving, no End)──> Wait

#include <memory>

#include "platform/anim/animator_controller.h"

namespace assets {

class FigureAnimator {
  public:
    static constexpr int kIdleVariants = 5;
    static constexpr float kRunCycleSec = 0.62f;
    static constexpr float kRunStartSec = 0.35f;

    static std::shared_ptr<const platform::AnimatorController> Controller();
};

}  // namespace assets
