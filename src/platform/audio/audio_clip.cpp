#include "platform/audio/audio_clip.h"

#include "platform/app/debug.h"

namespace platform {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    DASH_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    DASH_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0,
                "audio clip samples must be whole frames");
}

}  // namespace platform
