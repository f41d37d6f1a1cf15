/*
 * Banks each frame's real time in lagSec_ and pays it out in whole steps.
 */
#include "platform/time/step_scheduler.h"

#include <cmath>

namespace platform {

int StepScheduler::Advance(double realSec) {
    if (!(realSec > 0)) realSec = 0;  // also NaN
    if (realSec > kMaxFrameSec) realSec = kMaxFrameSec;
    lagSec_ += realSec;
    int steps = 0;
    // A 15 ms frame from zero runs one step and leaves about -1.67 ms for later frames to repay.
    while (lagSec_ + kEarlySec >= kStepSec) {
        lagSec_ -= kStepSec;
        ++steps;
    }
    return steps;
}

}  // namespace platform
