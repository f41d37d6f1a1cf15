/*
 * Advances the shared TimeState by one step; the getters then read these values until the next
 * BeginFrame.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double deltaSec, double realDeltaSec) {
    if (deltaSec < 0) deltaSec = 0;
    if (realDeltaSec > 0) state().realtime += realDeltaSec;
    // The clamp leaves realtime alone: a 1 s step adds 1 s there but 1/3 s to unscaledTime.
    const float clamped = std::min(static_cast<float>(deltaSec), maxDeltaTime());
    state().unscaledDeltaTime = clamped;
    state().deltaTime = clamped * state().timeScale;
    state().unscaledTime += state().unscaledDeltaTime;
    state().time += state().deltaTime;
    ++state().frameCount;
}

void Time::Reset() {
    state() = TimeState();
}

}  // namespace platform
