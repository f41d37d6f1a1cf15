#include "platform/time/time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double deltaSec, double realDeltaSec) {
    if (deltaSec < 0) deltaSec = 0;
    if (realDeltaSec > 0) realtime_ += realDeltaSec;
    const float clamped = std::min(static_cast<float>(deltaSec), maxDeltaTime());
    unscaledDeltaTime_ = clamped;
    deltaTime_ = clamped * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = realtime_ = 0;
    fixedDeltaTime_ = 1.0f / 60.0f;
    frameCount_ = 0;
    timeScale_ = 1.0f;
}

}  // namespace platform
