#pragma once
// A music loop rendered a block at a time, so that no part of it is ever held whole in floats:
// the finished 16-bit loop is the only copy of the track (a few megabytes), where drawing each
// part into a buffer of the track's length took tens of megabytes at once.
//
// Every sample comes out exactly as the whole-buffer rendering makes it. Notes are placed into
// each block's window of the parts (SynthBuffer::Window), with the additions of every sample in
// the same order. The effects that carry state (echo, room, low-pass) are kept from block to
// block; each is warmed first with its input over the loop's last seconds, as the whole-buffer
// effect is, and since that input comes out of the effects before it, the track is run once
// more for each of them: pass k runs the chain up to effect k and keeps its input over the
// loop's end. One more pass finds the mix's mean and peak (the finishing needs both before the
// first sample) and the last one writes the samples.

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/sounds/synth_buffer.h"

namespace assets::synth {

class BlockTrack {
  public:
    explicit BlockTrack(int64_t frames) : frames_(frames) {}
    virtual ~BlockTrack() = default;
    int64_t frames() const { return frames_; }

    // How many warmed effects the track's chain has.
    virtual int effects() const = 0;
    // Draws the notes of every part into the block [origin, origin + n), then runs the chain up
    // to its effect `upTo`, and returns the bus that effect reads; with upTo == effects(), the
    // finished mix. The effects before upTo go on from the state the block before left them in.
    virtual SynthBuffer& Block(int64_t origin, int64_t n, int upTo) = 0;
    // Warms effect k with the loop's end: its input over the last WarmFrames of the track.
    virtual void Warm(int k, const SynthBuffer& tail) = 0;
    // Puts every effect warmed so far back to the state warming left it in.
    virtual void Rewind() = 0;

  private:
    int64_t frames_;
};

// The finished stereo loop, samples as SynthBuffer::ToSamples(2, peak) gives them for the
// whole mix. `block` frames are rendered at a time.
std::vector<int16_t> RenderInBlocks(BlockTrack& track, int64_t block, float peak);

// Hands the memory a rendering freed back to the system (where the C library can), so the
// megabytes of a track's synthesis do not stay with the process after it.
void GiveBackFreedMemory();

// Frames a block holds when a track is rendered for play (about 0.37 s).
inline constexpr int64_t kMusicBlockFrames = int64_t{1} << 14;

// An effect as a block track keeps it: the state warming left it in and the running copy.
template <class Fx>
class WarmedFx {
  public:
    template <class... Args>
    explicit WarmedFx(Args... args) : warmed_(args...), live_(warmed_) {}
    Fx& live() { return live_; }
    void Warm(const SynthBuffer& tail);
    void Rewind() { live_ = warmed_; }

  private:
    Fx warmed_;
    Fx live_;
};

// Sounds drawn straight into a part rather than through the note cache, each one the same
// whenever it is drawn (its randomness seeded by the note): a block draws only those that reach
// into it. Where a sound reaches is learnt the first time it is drawn.
class DirectSounds {
  public:
    // Draws sound number `id` into `out` if it may reach out's window.
    void Draw(SynthBuffer& out, size_t id, const std::function<void(SynthBuffer&)>& render);

  private:
    struct Reach {
        bool known = false;
        int64_t lo = 0, hi = -1;
    };
    std::vector<Reach> reach_;
};

// A sound drawn straight into a part whose randomness follows what was drawn before it: drawn
// once, kept, and placed again in every block. `start` and `frames` say where it can land.
class KeptSound {
  public:
    void Draw(SynthBuffer& out, int64_t start, int64_t frames,
              const std::function<void(SynthBuffer&)>& render);

  private:
    bool drawn_ = false;
    int64_t start_ = 0;
    std::vector<float> left_, right_;
};

}  // namespace assets::synth

#include "assets/sounds/bus_effects.h"

namespace assets::synth {

template <class Fx>
void WarmedFx<Fx>::Warm(const SynthBuffer& tail) {
    WarmWith(warmed_, tail);
    live_ = warmed_;
}

}  // namespace assets::synth
