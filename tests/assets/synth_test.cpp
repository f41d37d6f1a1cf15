// The synthesiser's guarantees that the finished clips rely on: loops wrap, effects carry their
// tails over the loop point, cached notes sound exactly like notes rendered in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/sounds/block_track.h"
#include "assets/sounds/bus_effects.h"
#include "assets/sounds/instruments.h"
#include "assets/sounds/music_tracks.h"
#include "assets/sounds/note_cache.h"
#include "assets/sounds/synth_buffer.h"
#include "assets/sounds/synth_dsp.h"

namespace {

using namespace assets::synth;

float MaxDiff(const std::vector<float>& a, size_t aFrom, const std::vector<float>& b, size_t bFrom,
              size_t n) {
    float worst = 0;
    for (size_t i = 0; i < n; ++i) worst = std::max(worst, std::fabs(a[aFrom + i] - b[bFrom + i]));
    return worst;
}

TEST(SynthBufferTest, ALoopWrapsWhatPassesItsEndAndAOneShotDropsIt) {
    SynthBuffer loop(100, true), once(100, false);
    const float ramp[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (SynthBuffer* b : {&loop, &once}) {
        for (int i = 0; i < 10; ++i) b->Add(95 + i, ramp[i], -ramp[i]);
        b->AddSpan(195, ramp, ramp, 10, 0.5f);  // a whole loop later: lands on the same frames
    }
    EXPECT_FLOAT_EQ(loop.left()[99], 5.0f + 2.5f);
    EXPECT_FLOAT_EQ(loop.left()[0], 6.0f + 3.0f);
    EXPECT_FLOAT_EQ(loop.right()[4], -10.0f + 5.0f);
    EXPECT_FLOAT_EQ(once.left()[99], 5.0f);
    EXPECT_FLOAT_EQ(once.left()[0], 0.0f);
}

// A periodic signal through an effect on a loop must equal the same signal, repeated, through
// the effect and cut out of the middle: only then does the loop point sound like the rest.
TEST(SynthBufferTest, EffectsOnALoopMatchTheRepeatedTrack) {
    const int64_t period = SynthBuffer::FrameAt(6.0);
    auto fill = [&](SynthBuffer& b, int repeats) {
        for (int r = 0; r < repeats; ++r) {
            const double at = r * 6.0;
            EPiano(b, {at + 5.7, 0.5, 60, 0.8f, -0.3f});  // held over the loop point
            EPiano(b, {at + 2.0, 0.4, 67, 0.7f, 0.3f});
            Kick(b, at, 0.9f, 0.1);
        }
    };
    const std::vector<std::function<void(SynthBuffer&)>> effects = {
        [](SynthBuffer& b) { Echo(b, 0.45, 0.4f, 0.5f); },
        [](SynthBuffer& b) { Reverb(b, 0.6f, 0.4f); },
        [](SynthBuffer& b) { LowPass(b, 900.0); },
        [](SynthBuffer& b) { BeatDuck(b, 0.5, 0.6f, 0.1); },
    };
    for (size_t k = 0; k < effects.size(); ++k) {
        SynthBuffer loop(period, true), track(3 * period, false);
        fill(loop, 1);
        fill(track, 3);
        effects[k](loop);
        effects[k](track);
        const auto p = static_cast<size_t>(period);
        EXPECT_LE(MaxDiff(loop.left(), 0, track.left(), p, p), 1e-3f) << "effect " << k;
        EXPECT_LE(MaxDiff(loop.right(), 0, track.right(), p, p), 1e-3f) << "effect " << k;
    }
}

// A window keeps exactly what the whole buffer holds on its frames, wrapping, dropping and
// adding spans as the whole buffer does, including spans that straddle its edges and the loop
// point.
TEST(SynthBufferTest, AWindowHoldsWhatTheWholeBufferHoldsOnItsFrames) {
    const float ramp[30] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    for (const bool loop : {true, false}) {
        auto draw = [&](SynthBuffer& b) {
            for (int i = 0; i < 30; ++i) b.Add(85 + i, ramp[i], -0.5f * ramp[i]);
            b.AddSpan(40, ramp, ramp, 30, 0.25f);
            b.AddSpan(180, ramp, ramp, 30, 2.0f);  // wraps twice over on a loop
            b.Add(-3, 100, 100);
        };
        SynthBuffer whole(100, loop);
        draw(whole);
        for (const auto& [origin, stored] :
             {std::pair<int64_t, int64_t>{0, 100}, {0, 7}, {50, 13}, {90, 10}, {99, 1}, {45, 0}}) {
            SynthBuffer window = SynthBuffer::Window(100, loop, origin, stored);
            draw(window);
            ASSERT_EQ(window.stored(), stored);
            for (int64_t f = 0; f < stored; ++f) {
                EXPECT_EQ(window.left()[static_cast<size_t>(f)],
                          whole.left()[static_cast<size_t>(origin + f)])
                    << "loop " << loop << " window " << origin << "+" << stored << " frame "
                    << origin + f;
                EXPECT_EQ(window.right()[static_cast<size_t>(f)],
                          whole.right()[static_cast<size_t>(origin + f)]);
            }
        }
    }
}

// The music is rendered block by block; every sample must be the one the whole-buffer
// rendering gives, whatever the block size (odd sizes put block edges inside notes, effect
// warm-ups and the loop's end).
TEST(BlockTrackTest, TheMusicRenderedInBlocksEqualsTheWholeBufferRendering) {
    struct Track {
        const char* name;
        std::vector<int16_t> (*whole)();
        std::vector<int16_t> (*blocks)(int64_t);
    };
    for (const Track& track :
         {Track{"lobby", &assets::LobbyThemeWhole, &assets::LobbyThemeInBlocks},
          Track{"race", &assets::RaceThemeWhole, &assets::RaceThemeInBlocks}}) {
        const std::vector<int16_t> whole = track.whole();
        ASSERT_GT(whole.size(), 0u);
        for (const int64_t block : {kMusicBlockFrames, int64_t{77777}}) {
            const std::vector<int16_t> blocks = track.blocks(block);
            ASSERT_EQ(blocks.size(), whole.size()) << track.name;
            size_t differing = 0, first = whole.size();
            for (size_t i = 0; i < whole.size(); ++i)
                if (blocks[i] != whole[i]) {
                    ++differing;
                    first = std::min(first, i);
                }
            EXPECT_EQ(differing, 0u)
                << track.name << " in blocks of " << block << ": first at sample " << first;
        }
        // Not silence: the comparison is of real music.
        EXPECT_GT(*std::max_element(whole.begin(), whole.end()), 20000) << track.name;
    }
}

TEST(NoteCacheTest, CachedNotesSoundLikeNotesRenderedInPlace) {
    NoteCache cache;
    const Note longNote{0, 1.5, 48, 0.8f, 0.2f};
    const Note shortNote{0, 0.1, 72, 0.6f, -0.4f};
    SynthBuffer viaCache = SynthBuffer::Seconds(4.0, false),
                direct = SynthBuffer::Seconds(4.0, false);
    // The long note first, so a short one rendered after it would show anything left behind.
    cache.Add(viaCache, "long", 0.25, 0.5f, [&](SynthBuffer& b) { SawBass(b, longNote); });
    cache.Add(viaCache, "short", 2.0, 1.0f, [&](SynthBuffer& b) { Pluck(b, shortNote); });
    cache.Add(viaCache, "short", 3.0, 0.5f, [](SynthBuffer&) { FAIL() << "rendered twice"; });

    SynthBuffer one = SynthBuffer::Seconds(4.0, false);
    SawBass(one, {0.25, 1.5, 48, 0.8f, 0.2f});
    direct.Mix(one, 0.5f);
    Pluck(direct, {2.0, 0.1, 72, 0.6f, -0.4f});
    SynthBuffer again = SynthBuffer::Seconds(4.0, false);
    Pluck(again, {3.0, 0.1, 72, 0.6f, -0.4f});
    direct.Mix(again, 0.5f);

    const auto n = static_cast<size_t>(direct.frames());
    EXPECT_LE(MaxDiff(viaCache.left(), 0, direct.left(), 0, n), 1e-6f);
    EXPECT_LE(MaxDiff(viaCache.right(), 0, direct.right(), 0, n), 1e-6f);
}

// After a rehearsal the cache lets each sound go after its last use: the samples are exactly
// those of a cache that keeps everything, and a sound asked for again later is rendered anew.
TEST(NoteCacheTest, ARehearsedCacheDropsEachSoundAfterItsLastUseAndChangesNoSample) {
    const Note a{0, 0.5, 48, 0.8f, 0.2f}, b{0, 0.2, 72, 0.6f, -0.4f};
    int rendersA = 0, rendersB = 0;
    const auto score = [&](NoteCache& cache, SynthBuffer& out) {
        cache.Add(out, "a", 0.1, 0.5f, [&](SynthBuffer& buf) {
            ++rendersA;
            SawBass(buf, a);
        });
        cache.Add(out, "b", 0.4, 1.0f, [&](SynthBuffer& buf) {
            ++rendersB;
            Pluck(buf, b);
        });
        cache.Add(out, "a", 1.0, 0.7f, [&](SynthBuffer& buf) {
            ++rendersA;
            SawBass(buf, a);
        });
        cache.Add(out, "b", 1.5, 0.3f, [&](SynthBuffer& buf) {
            ++rendersB;
            Pluck(buf, b);
        });
    };
    SynthBuffer kept = SynthBuffer::Seconds(3.0, true);
    {
        NoteCache cache;
        score(cache, kept);
    }
    EXPECT_EQ(rendersA, 1);
    EXPECT_EQ(rendersB, 1);

    rendersA = rendersB = 0;
    SynthBuffer rehearsed = SynthBuffer::Seconds(3.0, true);
    NoteCache cache;
    cache.CountUses([&] {
        SynthBuffer none(1, true);
        score(cache, none);
    });
    EXPECT_EQ(rendersA + rendersB, 0) << "a rehearsal renders nothing";
    score(cache, rehearsed);
    EXPECT_EQ(rendersA, 1);
    EXPECT_EQ(rendersB, 1);
    for (size_t i = 0; i < kept.left().size(); ++i) {
        ASSERT_EQ(kept.left()[i], rehearsed.left()[i]) << i;
        ASSERT_EQ(kept.right()[i], rehearsed.right()[i]) << i;
    }
    // Past its last counted use "a" is gone: asking again renders it again.
    cache.Add(rehearsed, "a", 2.0, 0.1f, [&](SynthBuffer& buf) {
        ++rendersA;
        SawBass(buf, a);
    });
    EXPECT_EQ(rendersA, 2);
}

}  // namespace
