/*
 * Derives frame time from the engine clock and the pause flag, and dates from UTC.
 */
#include "core/time_mgr.h"

#include "platform/time/time.h"

namespace game {

float TimeMgr::DeltaTime() {
    return isPaused_ ? 0.0f : platform::Time::deltaTime();
}

platform::DateTime TimeMgr::GetUtcNow() {
    return platform::DateTime::UtcNow();
}

std::string TimeMgr::GetUtcNowStr() {
    return GetUtcNow().ToString() + "Z";
}

int64_t TimeMgr::NowToTick() {
    // One reading supplies both parts, so they cannot straddle an hour change; 01:30:59 gives
    // 54,000,000,000 ticks.
    const platform::DateTime now = GetUtcNow();
    return TimeToTick(now.hour(), now.minute());
}

void TimeMgr::Reset() {
    isPlaying_ = false;
    isPaused_ = false;
}

}  // namespace game
