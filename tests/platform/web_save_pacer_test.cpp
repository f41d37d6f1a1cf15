#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/web/save_pacer.h"

namespace {

constexpr double kFrameSec = 1.0 / 60;

// Runs `frames` frames of 1/60 s; `eventfulAt` lists the frames with an event. Returns the frames
// that saved.
std::vector<int> SavedFrames(int frames, const std::vector<int>& eventfulAt) {
    platform::SavePacer pacer;
    std::vector<int> saved;
    size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        const bool eventful = next < eventfulAt.size() && eventfulAt[next] == i;
        if (eventful) ++next;
        if (pacer.Due(eventful, i * kFrameSec)) saved.push_back(i);
    }
    return saved;
}

TEST(WebSavePacer, AQuietRunSavesOnceAnIntervalSoAKilledTabLosesAtMostThat) {
    const std::vector<int> saved = SavedFrames(600, {});
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), 0);  // the first frame saves: nothing older is on record
    for (size_t i = 1; i < saved.size(); ++i) {
        const double gapSec = (saved[i] - saved[i - 1]) * kFrameSec;
        EXPECT_GE(gapSec, platform::SavePacer::kIntervalSec - 1e-9);
        EXPECT_LE(gapSec, platform::SavePacer::kIntervalSec + kFrameSec + 1e-9);
    }
    EXPECT_EQ(saved.size(), 10u);  // 10 s of play
}

TEST(WebSavePacer, AnEventSavesItsOwnFrameAndTheFramesThatFollowIt) {
    // An event half-way between two interval saves: its frame saves at once, as do the frames
    // after it, while what settles later (a popup's callback, a reward counted in) can still land.
    const int at = 90;
    const std::vector<int> saved = SavedFrames(300, {at});
    for (int f = at; f <= at + platform::SavePacer::kFramesAfterEvent; ++f)
        EXPECT_NE(std::find(saved.begin(), saved.end(), f), saved.end()) << "frame " << f;
    // Then back to the interval, counted from the last save.
    const int last = at + platform::SavePacer::kFramesAfterEvent;
    const auto after = std::find(saved.begin(), saved.end(), last) + 1;
    ASSERT_NE(after, saved.end());
    EXPECT_EQ(*after, last + 60);
}

TEST(WebSavePacer, EventsInARowKeepEveryFrameSaving) {
    std::vector<int> events;
    for (int f = 10; f < 200; f += 20) events.push_back(f);  // a tap every third of a second
    const std::vector<int> saved = SavedFrames(200, events);
    for (int f = 10; f < 200; ++f)
        EXPECT_NE(std::find(saved.begin(), saved.end(), f), saved.end()) << "frame " << f;
}

}  // namespace
