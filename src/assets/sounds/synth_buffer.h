#pragma once
// A stereo float mix that our sounds are rendered into, then turned into a 16-bit clip.
//
// A looping buffer wraps: whatever is written past its end lands at its start, just as a note
// held over the loop point would sound when the track repeats. A loop built this way has no seam
// at all, since its last sample flows into its first exactly as inside the track. A one-shot
// buffer drops what falls past its end.
//
// A buffer may also hold only a window of its frames (a block of a track rendered a piece at a
// time): it wraps and drops as the whole buffer would, then keeps only what lands inside the
// window, so every sample in the window gets exactly the additions, in the same order, that the
// whole buffer would give it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
}

namespace assets::synth {

class SynthBuffer {
  public:
    SynthBuffer(int64_t frames, bool loop);
    static SynthBuffer Seconds(double seconds, bool loop);
    // A buffer `frames` long that keeps only frames [origin, origin + stored).
    static SynthBuffer Window(int64_t frames, bool loop, int64_t origin, int64_t stored);

    int64_t frames() const { return frames_; }
    bool loop() const { return loop_; }
    static int64_t FrameAt(double seconds);
    // The frames kept: [origin(), origin() + stored()); the whole buffer unless it is a window.
    int64_t origin() const { return origin_; }
    int64_t stored() const { return static_cast<int64_t>(left_.size()); }
    bool whole() const { return origin_ == 0 && stored() == frames_; }
    // Moves the window to [origin, origin + stored), silent (the storage is reused).
    void MoveWindow(int64_t origin, int64_t stored);

    void Add(int64_t frame, float left, float right) {
        if (frame < 0) return;
        if (frame < reachLo_) reachLo_ = frame;
        if (frame > reachHi_) reachHi_ = frame;
        if (frame >= frames_) {
            if (!loop_) return;
            frame %= frames_;
        }
        if (frame >= extent_) extent_ = frame + 1;
        const int64_t at = frame - origin_;
        if (static_cast<uint64_t>(at) >= left_.size()) return;
        left_[static_cast<size_t>(at)] += left;
        right_[static_cast<size_t>(at)] += right;
    }
    // The lowest and highest frame asked for by Add or AddSpan since ResetReach, before any
    // wrapping (lo > hi when none was).
    int64_t reachLo() const { return reachLo_; }
    int64_t reachHi() const { return reachHi_; }
    void ResetReach();
    // Whether a sound over frames lo..hi (before wrapping) would leave anything in the window.
    bool Reaches(int64_t lo, int64_t hi) const;
    // Adds n frames of (left, right) times gain from `frame` on (wrapping or dropping as Add).
    void AddSpan(int64_t frame, const float* left, const float* right, int64_t n, float gain);
    // One past the last frame written so far.
    int64_t extent() const { return extent_; }
    // Back to silence (only the written part is touched).
    void Clear();
    // Gives the memory back once a part has been mixed in (a music part is megabytes); the
    // buffer holds no frames afterwards and must not be written to again.
    void Free();
    // Adds `other` (same length and window) scaled by gain.
    void Mix(const SynthBuffer& other, float gain);

    std::vector<float>& left() { return left_; }
    std::vector<float>& right() { return right_; }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

    // Removes any DC (a loop by subtracting its mean, which keeps it seamless; a one-shot by a
    // slow high-pass and a short fade-out, so it still starts and ends at silence), scales the
    // peak to `peak` of full scale and rounds to 16 bits. `channels` 1 mixes down to mono.
    // Works straight from the mix into the 16-bit samples, with no float copy of the mix.
    std::vector<int16_t> ToSamples(int channels, float peak) const;
    std::shared_ptr<platform::AudioClip> ToClip(std::string name, int channels, float peak) const;

  private:
    std::vector<float> left_;
    std::vector<float> right_;
    int64_t frames_;
    int64_t origin_ = 0;
    bool loop_;
    int64_t extent_ = 0;
    int64_t reachLo_ = INT64_MAX, reachHi_ = -1;
};

// One finished value (the mix with its DC removed) scaled and rounded to 16 bits.
inline int16_t ToSample(float finished, float scale) {
    const float v = std::clamp(finished * scale, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
}

// A clip of `frames` frames whose samples `render` makes the first time they are asked for.
std::shared_ptr<platform::AudioClip> RenderedClip(std::string name, int channels, int64_t frames,
                                                  std::function<std::vector<int16_t>()> render);

// Equal-power panning: pan -1 (left) to 1 (right).
struct PanGains {
    float left;
    float right;
};
PanGains Pan(float pan);

}  // namespace assets::synth
