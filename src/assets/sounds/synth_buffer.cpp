/*
 * Collects float stereo audio by frame number and finishes it as 16-bit samples. Writes arrive in
 * whole-buffer frames; they are wrapped or dropped at the buffer's end first, and only then
 * shifted by origin_ into storage, so a window and a whole buffer share the same code. Parts are
 * summed with Mix, and ToSamples then reads a whole buffer twice, once to find the peak and once
 * to write. Extent and reach are kept apart: extent is the wrapped end of what was written, reach
 * the unwrapped range that was asked for.
 */
#include "assets/sounds/synth_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/sounds/synth_dsp.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

namespace assets::synth {

SynthBuffer::SynthBuffer(int64_t frames, bool loop)
    : left_(static_cast<size_t>(frames), 0.0f),
      right_(static_cast<size_t>(frames), 0.0f),
      frames_(frames),
      loop_(loop) {
    DASH_ASSERT(frames > 0, "a sound needs at least one frame");
}

// Starts from a one-frame buffer so that the full length is never allocated. frames_ must be set
// before MoveWindow, which checks it.
SynthBuffer SynthBuffer::Window(int64_t frames, bool loop, int64_t origin, int64_t stored) {
    SynthBuffer window(1, loop);
    window.frames_ = frames;
    window.MoveWindow(origin, stored);
    return window;
}

// The reach is left alone, so a caller measuring per window calls ResetReach as well.
void SynthBuffer::MoveWindow(int64_t origin, int64_t stored) {
    DASH_ASSERT(frames_ > 0 && origin >= 0 && stored >= 0, "a window lies within its buffer");
    origin_ = origin;
    left_.assign(static_cast<size_t>(stored), 0.0f);
    right_.assign(static_cast<size_t>(stored), 0.0f);
    extent_ = 0;
}

bool SynthBuffer::Reaches(int64_t lo, int64_t hi) const {
    // Add ignores frames below 0, so they cannot reach anything.
    lo = std::max<int64_t>(lo, 0);
    if (hi < lo || stored() == 0) return false;
    const int64_t windowLo = origin_, windowHi = origin_ + stored() - 1;
    auto overlaps = [&](int64_t a, int64_t b) { return a <= windowHi && b >= windowLo; };
    if (!loop_) return lo < frames_ && overlaps(lo, std::min(hi, frames_ - 1));
    // Must come before the modulo: in a loop of 100, frames 10..115 would reduce to 10..15 and
    // look short, though they cover every frame.
    if (hi - lo + 1 >= frames_) return true;
    const int64_t a = lo % frames_, b = hi % frames_;
    // A span over the loop point is tested as two pieces: in a loop of 100, frames 95..104 give a
    // = 95 and b = 4, so 95..99 and 0..4.
    return a <= b ? overlaps(a, b) : overlaps(a, frames_ - 1) || overlaps(0, b);
}

// With these empty values the first recorded frame wins both the min and the max, so no separate
// flag is needed.
void SynthBuffer::ResetReach() {
    reachLo_ = INT64_MAX;
    reachHi_ = -1;
}

SynthBuffer SynthBuffer::Seconds(double seconds, bool loop) {
    return SynthBuffer(FrameAt(seconds), loop);
}

// Rounds to the nearest frame, so a product landing a hair under a whole number does not lose one;
// 0.08 s gives 3528.
int64_t SynthBuffer::FrameAt(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kRate));
}

// extent_ follows Add, AddSpan and Mix but not direct writes through left() or right(). It counts
// whole-buffer frames, so it is a valid storage index only when the buffer is whole.
void SynthBuffer::Clear() {
    DASH_ASSERT(whole(), "only a whole buffer is cleared by its extent");
    std::fill(left_.begin(), left_.begin() + extent_, 0.0f);
    std::fill(right_.begin(), right_.begin() + extent_, 0.0f);
    extent_ = 0;
}

// Swapping with empty vectors releases the storage, which clear() would keep. frames_ stays, so
// whole() turns false.
void SynthBuffer::Free() {
    std::vector<float>().swap(left_);
    std::vector<float>().swap(right_);
    extent_ = 0;
}

void SynthBuffer::AddSpan(int64_t frame, const float* left, const float* right, int64_t n,
                          float gain) {
    // Recorded before any wrapping or clipping, so the reach covers the full request even when
    // nothing lands in the window.
    if (n > 0 && frame >= 0) {
        reachLo_ = std::min(reachLo_, frame);
        reachHi_ = std::max(reachHi_, frame + n - 1);
    }
    const int64_t windowEnd = origin_ + stored();
    // Each pass handles the stretch up to the buffer's end. In a loop of 100, ten frames from 95
    // fill 95..99, then wrap to 0..4; a one-shot returns at the second pass.
    while (n > 0 && frame >= 0) {
        if (frame >= frames_) {
            if (!loop_) return;
            frame %= frames_;
        }
        const int64_t run = std::min(n, frames_ - frame);
        // Only the part of the run inside the window is kept.
        const int64_t from = std::max(frame, origin_), to = std::min(frame + run, windowEnd);
        if (from < to) {
            // Storage counts from origin_ and the source from frame: with origin 97 and frame 95,
            // source sample 2 goes to slot 0.
            float* l = left_.data() + (from - origin_);
            float* r = right_.data() + (from - origin_);
            const float* sl = left + (from - frame);
            const float* sr = right + (from - frame);
            for (int64_t i = 0; i < to - from; ++i) {
                l[i] += sl[i] * gain;
                r[i] += sr[i] * gain;
            }
        }
        extent_ = std::max(extent_, frame + run);
        frame += run;
        left += run;
        right += run;
        n -= run;
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float gain) {
    DASH_ASSERT(
        other.frames() == frames() && other.origin_ == origin_ && other.stored() == stored(),
        "mixed buffers must have the same length and window");
    extent_ = std::max(extent_, other.extent_);
    // Samples are paired by storage index, which is why the windows must match exactly.
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] += other.left_[i] * gain;
        right_[i] += other.right_[i] * gain;
    }
}

namespace {

// The finishing of one output channel, streamed so that no copy of the mix is made: a loop loses
// its mean (which keeps it seamless); a one-shot goes through a first-order DC blocker (corner
// near 5 Hz), then a 10 ms fade to silence. Every value comes out exactly as if the channel were
// processed in place, so two passes (one for the peak, one for the samples) agree.
class Finisher {
  public:
    // Keeps references to the channel vectors, so it must not outlive the buffer or see it change
    // between passes.
    Finisher(const std::vector<float>& a, const std::vector<float>* b, bool loop)
        : a_(a),
          b_(b),
          loop_(loop),
          size_(a.size()),
          fade_(std::min(size_, static_cast<size_t>(kRate * 0.010))) {
        if (loop_) {
            // Summed in double, as a float total over a long track would lose the small samples.
            double sum = 0;
            for (size_t i = 0; i < size_; ++i) sum += Raw(i);
            mean_ = static_cast<float>(sum / static_cast<double>(size_));
        }
    }
    void Restart() { prevIn_ = prevOut_ = 0; }
    // The finished value at i; called with i = 0, 1, 2, ... after Restart.
    float Next(size_t i) {
        const float x = Raw(i);
        if (loop_) return x - mean_;
        const float out = x - prevIn_ + kPole * prevOut_;
        prevIn_ = x;
        // The unfaded value is stored, so the fade never feeds back into the filter.
        prevOut_ = out;
        // The last sample has fromEnd 0 and becomes exactly 0. With a 441-frame fade, the first
        // faded sample is scaled by 440/441.
        const size_t fromEnd = size_ - 1 - i;
        return fromEnd < fade_ ? out * (static_cast<float>(fromEnd) / static_cast<float>(fade_))
                               : out;
    }

  private:
    static constexpr float kPole = 0.9993f;
    // One channel as it is, or (with a second one) their mono mix-down.
    float Raw(size_t i) const { return b_ ? 0.5f * (a_[i] + (*b_)[i]) : a_[i]; }

    const std::vector<float>& a_;
    const std::vector<float>* b_;
    bool loop_;
    size_t size_;
    size_t fade_;
    float mean_ = 0;
    float prevIn_ = 0, prevOut_ = 0;
};

}  // namespace

// One peak is taken over all channels, so a stereo sound keeps its left-right balance. Any channel
// count other than 1 gives two channels.
std::vector<int16_t> SynthBuffer::ToSamples(int channels, float peak) const {
    DASH_ASSERT(whole(), "a sound is finished from its whole buffer");
    std::vector<Finisher> parts;
    if (channels == 1) {
        parts.emplace_back(left_, &right_, loop_);
    } else {
        parts.emplace_back(left_, nullptr, loop_);
        parts.emplace_back(right_, nullptr, loop_);
    }
    float maxAbs = 0;
    for (Finisher& part : parts) {
        part.Restart();
        for (size_t i = 0; i < left_.size(); ++i)
            maxAbs = std::max(maxAbs, std::fabs(part.Next(i)));
    }
    // A silent mix gets scale 0, which avoids dividing by zero and yields all-zero samples.
    const float scale = maxAbs > 0 ? peak / maxAbs : 0.0f;
    std::vector<int16_t> samples(left_.size() * parts.size());
    for (size_t c = 0; c < parts.size(); ++c) {
        Finisher& part = parts[c];
        // Clears the filter memory left by the peak pass; without it the values would differ from
        // those measured.
        part.Restart();
        for (size_t i = 0; i < left_.size(); ++i) {
            // Channels are interleaved: in stereo, the right sample of frame 3 lands at index 7.
            samples[i * parts.size() + c] = ToSample(part.Next(i), scale);
        }
    }
    return samples;
}

// Renders at once, unlike RenderedClip, which keeps the function for later.
std::shared_ptr<platform::AudioClip> SynthBuffer::ToClip(std::string name, int channels,
                                                         float peak) const {
    return std::make_shared<platform::AudioClip>(std::move(name), channels,
                                                 ToSamples(channels, peak));
}

// The length is stated before anything is rendered, so render must return frames * channels
// samples.
std::shared_ptr<platform::AudioClip> RenderedClip(std::string name, int channels, int64_t frames,
                                                  std::function<std::vector<int16_t>()> render) {
    return std::make_shared<platform::AudioClip>(std::move(name), channels, frames,
                                                 std::move(render));
}

// Maps pan to an angle from 0 to a quarter turn, so the squared gains sum to 1: -1 gives (1, 0), 0
// gives about 0.707 on each side. Values out of range are clamped.
PanGains Pan(float pan) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace assets::synth
