#include "platform/audio/audio_clip.h"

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
    if (render_) {
        // Cleared first: a renderer that throws is not run again on every play.
        Renderer render = std::move(render_);
        render_ = nullptr;
        samples_ = render();
        DASH_ASSERT(static_cast<int64_t>(samples_.size()) == frames_ * channels_,
                    "a rendered clip must keep the length it was made with");
    }
    return samples_;
}

}  // namespace platform
