#include "platform/audio/audio_clip.h"

#include <chrono>

#include "platform/app/debug.h"

namespace platform {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frames_(0), samples_(std::move(samples)) {
    DASH_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    DASH_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0,
                "audio clip samples must be whole frames");
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int64_t frames, Renderer render)
    : name_(std::move(name)), channels_(channels), frames_(frames), render_(std::move(render)) {
    DASH_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    DASH_ASSERT(frames_ >= 0, "audio clips have a length");
    DASH_ASSERT(render_ != nullptr, "a rendered clip needs its renderer");
}

std::span<const int16_t> AudioClip::samples() const {
    if (background_.valid()) {
        samples_ = background_.get();
    } else if (render_) {
        // Cleared first: a renderer that throws is not run again on every play.
        Renderer render = std::move(render_);
        render_ = nullptr;
        samples_ = render();
    } else {
        return samples_;
    }
    DASH_ASSERT(static_cast<int64_t>(samples_.size()) == frames_ * channels_,
                "a rendered clip must keep the length it was made with");
    return samples_;
}

void AudioClip::RenderInBackground() const {
    if (!render_) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    samples();
#else
    // The renderer owns everything it uses (synthesis keeps its state local), so it may run on
    // another thread; the future hands its samples back to the thread that asks.
    background_ = std::async(std::launch::async, std::move(render_));
    render_ = nullptr;
#endif
}

bool AudioClip::ready() const {
    if (render_) return false;
    if (!background_.valid()) return true;
    return background_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace platform
