#pragma once
// The game clock's two switches and a few date-time helpers.
//
// The engine clock always runs; playing and paused are flags that each consumer tests. IsPlaying
// gates the run and race simulation and survives scene loads (after a race the lobby run moves
// from its first frame). IsPaused only zeroes DeltaTime: while the exit confirmation is open the
// run keeps earning, but the race countdown and the shaker stand still.

#include <cstdint>
#include <string>

#include "platform/time/date_time.h"

namespace game {

class TimeMgr {
  public:
    static bool IsPlaying() { return isPlaying_; }
    static bool IsPaused() { return isPaused_; }

    static void PlayGame() { isPlaying_ = true; }
    static void UnplayGame() { isPlaying_ = false; }
    static void PauseGame() { isPaused_ = true; }
    static void UnpauseGame() { isPaused_ = false; }

    // Seconds of the current frame on the game clock: 0 while paused, else the engine's scaled
    // frame duration.
    static float DeltaTime();

    // Ticks are the 100-nanosecond units of platform::DateTime.
    static constexpr int64_t SecTicks() { return 10'000'000; }
    static constexpr int64_t YearTicks() { return 365 * 86'400 * SecTicks(); }

    static platform::DateTime GetUtcNow();
    // "yyyy/MM/dd HH:mm:ssZ"; the Z is a literal letter.
    static std::string GetUtcNowStr();
    // A duration of `hour` hours and `min` minutes, in ticks.
    static constexpr int64_t TimeToTick(int hour, int min) {
        return (static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(min) * 60) * SecTicks();
    }
    // The time of day of GetUtcNow() in ticks, to the minute.
    static int64_t NowToTick();

    // Both flags false, as in a fresh process (new world, tests).
    static void Reset();

  private:
    static inline bool isPlaying_ = false;
    static inline bool isPaused_ = false;
};

}  // namespace game
