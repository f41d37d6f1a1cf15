#pragma once
// Turns the real time between presented frames into whole fixed steps of the world.
//
// The world always advances in steps of kStepSec (1/60 s of real, unscaled time), whatever the
// display draws: each frame adds its real duration to an accumulator and runs as many whole
// steps as it holds. A late frame runs two, three or more; a frame on a fast display may run
// none. A frame longer than kMaxFrameSec (a stall, a suspended laptop) counts as kMaxFrameSec,
// so at most 20 steps run at once and the lost time is not made up.
//
// A step comes due up to a quarter of a step early: a display at the step rate whose frames
// jitter by a millisecond or two still gets exactly one step a frame, instead of none and then
// two. The accumulator keeps the exact balance, so this never changes the steps per real second.
// Frames exactly one step long (headless runs) always run exactly one step.

namespace platform {

class StepScheduler {
  public:
    // One step, in seconds: the same 1/60 s that headless frames have always lasted.
    static constexpr double kStepSec = 1.0 / 60.0;
    // The longest frame counted (Time::maxDeltaTime).
    static constexpr double kMaxFrameSec = 1.0 / 3.0;
    static constexpr double kEarlySec = kStepSec / 4;

    // Adds a frame that lasted `realSec` (negative or not a number counts as 0) and returns how
    // many steps are due now; they count as run.
    int Advance(double realSec);
    // Real time counted but not yet stepped (negative when the last step came early).
    double lagSec() const { return lagSec_; }
    void Reset() { lagSec_ = 0; }

  private:
    double lagSec_ = 0;
};

}  // namespace platform
