#pragma once
// A sound held in memory as PCM samples, handed out by the resource loader.
//
// Format, fixed for the whole engine: 44100 Hz, signed 16-bit, one (mono) or two (stereo,
// left/right interleaved) channels. A single rate keeps every backend free of resampling code;
// effects are usually mono and music stereo. The samples never change after construction, so a
// clip may be shared by any number of channels.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/asset.h"

namespace platform {

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    // `samples` holds frames * channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return kSampleRate; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    double lengthSec() const { return static_cast<double>(frames()) / kSampleRate; }
    std::span<const int16_t> samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace platform
