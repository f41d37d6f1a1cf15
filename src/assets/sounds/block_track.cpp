/*
 * Drives a block track through effects() + 2 passes and packs the result as interleaved 16-bit
 * stereo. Each of the first passes warms one effect, in chain order, since the input of effect k
 * is right only once those before it are warm; then one pass measures the mix and the last writes
 * it. Each pass starts with Rewind, so the measured samples and the written ones come from the
 * same effect states. The two sound classes save work across passes: one remembers where a sound
 * reaches, the other keeps its samples.
 */
#include "assets/sounds/block_track.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/sounds/bus_effects.h"
#include "platform/app/debug.h"

namespace assets::synth {
namespace {

// Copies what `from` holds of `into`'s window.
void CopyOverlap(SynthBuffer& into, const SynthBuffer& from) {
    // Both bounds are in track frames. Disjoint windows give hi <= lo and nothing is copied. With
    // a tail from 1000 and a block over 900..1099, block indices 100..199 land at tail indices
    // 0..99.
    const int64_t lo = std::max(into.origin(), from.origin());
    const int64_t hi = std::min(into.origin() + into.stored(), from.origin() + from.stored());
    for (int64_t f = lo; f < hi; ++f) {
        into.left()[static_cast<size_t>(f - into.origin())] =
            from.left()[static_cast<size_t>(f - from.origin())];
        into.right()[static_cast<size_t>(f - into.origin())] =
            from.right()[static_cast<size_t>(f - from.origin())];
    }
}

}  // namespace

std::vector<int16_t> RenderInBlocks(BlockTrack& track, int64_t block, float peak) {
    DASH_ASSERT(block > 0, "a block holds frames");
    const int64_t frames = track.frames();
    const int64_t warm = WarmFrames(frames);
    const int64_t tailAt = frames - warm;
    // The last block is cut to what is left: 100 frames in blocks of 40 give (0, 40), (40, 40) and
    // (80, 20).
    auto eachBlock = [&](int64_t from, const auto& fn) {
        for (int64_t origin = from; origin < frames; origin += block)
            fn(origin, std::min(block, frames - origin));
    };

    SynthBuffer tail = SynthBuffer::Window(frames, true, tailAt, warm);
    for (int k = 0; k < track.effects(); ++k) {
        track.Rewind();
        tail.MoveWindow(tailAt, warm);
        // Before the first effect nothing carries state, so only the end is drawn.
        eachBlock(k == 0 ? tailAt : 0,
                  [&](int64_t origin, int64_t n) { CopyOverlap(tail, track.Block(origin, n, k)); });
        // Must come before the next pass, which is the first to run effect k and starts from this
        // state.
        track.Warm(k, tail);
    }
    tail.Free();

    // The finishing of a loop: each side loses its mean, then the louder extreme of both sides
    // is scaled to `peak`. Rounding is monotonic, so the largest |x - mean| is that of the
    // side's highest or lowest value.
    const int upTo = track.effects();
    // Summed in double: a float total over a whole track would swallow small samples.
    double sum[2] = {0, 0};
    float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float hi[2] = {-std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity()};
    track.Rewind();
    eachBlock(0, [&](int64_t origin, int64_t n) {
        const SynthBuffer& mix = track.Block(origin, n, upTo);
        const std::vector<float>* sides[2] = {&mix.left(), &mix.right()};
        for (int c = 0; c < 2; ++c)
            for (const float x : *sides[c]) {
                sum[c] += x;
                lo[c] = std::min(lo[c], x);
                hi[c] = std::max(hi[c], x);
            }
    });
    float mean[2];
    float maxAbs = 0;
    for (int c = 0; c < 2; ++c) {
        mean[c] = static_cast<float>(sum[c] / static_cast<double>(frames));
        // With extremes -0.5 and 0.7 and a mean of 0.1, both distances are 0.6; a peak of 0.9 then
        // gives a scale of 1.5.
        maxAbs = std::max({maxAbs, std::fabs(hi[c] - mean[c]), std::fabs(lo[c] - mean[c])});
    }
    // A silent or constant track has no distance to scale, and 0 avoids the division.
    const float scale = maxAbs > 0 ? peak / maxAbs : 0.0f;

    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    // Measuring left the effects at the loop's end; without this the samples would differ from
    // those the scale was computed for.
    track.Rewind();
    eachBlock(0, [&](int64_t origin, int64_t n) {
        const SynthBuffer& mix = track.Block(origin, n, upTo);
        int16_t* out = samples.data() + origin * 2;
        for (int64_t i = 0; i < n; ++i) {
            out[i * 2] = ToSample(mix.left()[static_cast<size_t>(i)] - mean[0], scale);
            out[i * 2 + 1] = ToSample(mix.right()[static_cast<size_t>(i)] - mean[1], scale);
        }
    });
    return samples;
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void DirectSounds::Draw(SynthBuffer& out, size_t id,
                        const std::function<void(SynthBuffer&)>& render) {
    // Grown before the reference is taken, because resize may move the elements.
    if (id >= reach_.size()) reach_.resize(id + 1);
    Reach& reach = reach_[id];
    if (reach.known && !out.Reaches(reach.lo, reach.hi)) return;
    // Clears what earlier sounds left, so the reach read below is this sound's own.
    out.ResetReach();
    render(out);
    if (!reach.known) reach = {true, out.reachLo(), out.reachHi()};
}

// Only the first call runs render and uses start and frames; later calls replay the kept samples
// at the first start, whatever they pass.
void KeptSound::Draw(SynthBuffer& out, int64_t start, int64_t frames,
                     const std::function<void(SynthBuffer&)>& render) {
    if (!drawn_) {
        // A one-shot buffer ending where the sound does: nothing wraps or is dropped inside it.
        SynthBuffer capture = SynthBuffer::Window(start + frames, false, start, frames);
        render(capture);
        DASH_ASSERT(capture.reachHi() < start + frames &&
                        (capture.reachHi() < 0 || capture.reachLo() >= start),
                    "a kept sound lands where it was said to");
        left_ = std::move(capture.left());
        right_ = std::move(capture.right());
        start_ = start;
        drawn_ = true;
    }
    out.AddSpan(start_, left_.data(), right_.data(), static_cast<int64_t>(left_.size()), 1.0f);
}

}  // namespace assets::synth
