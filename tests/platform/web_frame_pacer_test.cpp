#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/web/frame_pacer.h"

namespace {

// Frames per second the pacer lets through for a display refreshing `hz` times a second, with
// each callback up to `jitterMs` early or late, over 20 seconds.
double PacedRate(double hz, double jitterMs, int target = 60) {
    platform::FramePacer pacer;
    const double seconds = 20;
    int frames = 0;
    unsigned seed = 12345;
    for (int i = 0; i < static_cast<int>(hz * seconds); ++i) {
        seed = seed * 1103515245u + 12345u;
        const double wobble =
            jitterMs * ((static_cast<double>((seed >> 16) & 0x7fff) / 0x7fff) * 2 - 1);
        if (pacer.Due(1000.0 * i / hz + wobble, target)) ++frames;
    }
    return frames / seconds;
}

TEST(WebFramePacer, HoldsTheTargetRateOnFastDisplaysAndFollowsSlowOnes) {
    struct Case {
        double hz;
        double expected;
    };
    for (const Case c :
         {Case{30, 30}, Case{50, 50}, Case{59.94, 59.94}, Case{60, 60}, Case{75, 60}, Case{90, 60},
          Case{120, 60}, Case{144, 60}, Case{165, 60}, Case{240, 60}}) {
        for (const double jitter : {0.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << c.hz << " Hz, jitter " << jitter << " ms");
            EXPECT_NEAR(PacedRate(c.hz, jitter), c.expected, 0.6);
        }
    }
}

TEST(WebFramePacer, NeverRunsTwoFramesCloserThanMostOfAPeriodOnAFastDisplay) {
    platform::FramePacer pacer;
    double last = -1, closest = 1e9;
    for (int i = 0; i < 1200; ++i) {
        const double now = i * 1000.0 / 120;
        if (!pacer.Due(now, 60)) continue;
        if (last >= 0) closest = std::min(closest, now - last);
        last = now;
    }
    EXPECT_NEAR(closest, 1000.0 / 60, 0.01);
}

TEST(WebFramePacer, StartsAFreshScheduleAfterAPauseInsteadOfCatchingUp) {
    platform::FramePacer pacer;
    for (int i = 0; i < 120; ++i) pacer.Due(i * 1000.0 / 120, 60);
    // The tab was in the background for five seconds: no callbacks at all. Then 12 callbacks
    // of a 120 Hz display (100 ms).
    const double back = 6000;
    int frames = 0;
    for (int i = 0; i < 12; ++i)
        if (pacer.Due(back + i * 1000.0 / 120, 60)) ++frames;
    EXPECT_EQ(frames, 6);  // 100 ms at 60 frames a second, not a burst of the missed ones
}

TEST(WebFramePacer, WithoutATargetEveryCallbackIsAFrame) {
    platform::FramePacer pacer;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(pacer.Due(i * 1000.0 / 144, 0));
}

}  // namespace
