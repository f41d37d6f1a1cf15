#pragma once
// The engine clock, as the frame loop advanced it. The world advances in fixed steps of 1/60 s
// (StepScheduler), as many a presented frame as real time asks for; headless runs make exactly one
// step a frame, so a run is a pure function of its inputs.
//
// deltaTime is the scaled duration of the step in progress (1/60 s times the time scale; a
// step run by hand may be longer, and is clamped to maxDeltaTime, 1/3 s); unscaledDeltaTime is the
// same without the time scale. time and unscaledTime sum them. realtimeSinceStartup is the
// injected real clock: it moves with the steps, plus whatever real time the stall clamp cut (in
// headless runs it equals unscaledTime). frameCount counts steps. All values are those of the
// step in progress.

#include <cstdint>

namespace platform {

// What Time keeps, in the current engine context (platform/app/engine_context.h).
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
};

namespace engine_context_detail {
extern constinit thread_local TimeState* t_time;
}  // namespace engine_context_detail

class Time {
  public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    static double realtimeSinceStartup() { return state().realtime; }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static int64_t frameCount() { return state().frameCount; }
    static float timeScale() { return state().timeScale; }
    static constexpr float maxDeltaTime() { return 1.0f / 3.0f; }

    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float step) { state().fixedDeltaTime = step; }

    // Frame loop only: begins a step of `deltaSec`, during which the real clock moved
    // `realDeltaSec` (the one-argument form: the same).
    static void BeginFrame(double deltaSec, double realDeltaSec);
    static void BeginFrame(double deltaSec) { BeginFrame(deltaSec, deltaSec); }
    // Frame loop only: back to the state of a fresh process (new world, tests).
    static void Reset();

  private:
    static TimeState& state() { return *engine_context_detail::t_time; }
};

}  // namespace platform
