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

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static constexpr float maxDeltaTime() { return 1.0f / 3.0f; }

    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }

    // Frame loop only: begins a step of `deltaSec`, during which the real clock moved
    // `realDeltaSec` (the one-argument form: the same).
    static void BeginFrame(double deltaSec, double realDeltaSec);
    static void BeginFrame(double deltaSec) { BeginFrame(deltaSec, deltaSec); }
    // Frame loop only: back to the state of a fresh process (new world, tests).
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline float fixedDeltaTime_ = 1.0f / 60.0f;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
};

}  // namespace platform
