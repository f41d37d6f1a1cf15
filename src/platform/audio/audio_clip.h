#pragma once
// A sound held in memory as PCM samples, handed out by the resource loader.
//
// Format, fixed for the whole engine: 44100 Hz, signed 16-bit, one (mono) or two (stereo,
// left/right interleaved) channels. A single rate keeps every backend free of resampling code;
// effects are usually mono and music stereo. The samples never change once they exist, so a
// clip may be shared by any number of channels.
//
// A clip may be made from a renderer instead of samples: its length is known at once, and the
// samples are rendered the first time something asks for them. The headless device (and a
// device that never has to make a muted sound heard) only needs the length, so a synthesised
// track that nobody hears is never rendered. Rendering runs on the thread that asks (the main
// thread), or on a worker thread of its own after RenderInBackground, so that a long track does
// not stop the game for the time it takes: the sound device starts music that way and plays it
// once it is ready.

#include <cstdint>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/asset.h"

namespace platform {

class AudioClip : public Asset {
  public:
    static constexpr int kSampleRate = 44100;
    using Renderer = std::function<std::vector<int16_t>()>;

    // `samples` holds frames * channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    // `render` must return frames * channels values; it runs at most once.
    AudioClip(std::string name, int channels, int64_t frames, Renderer render);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return kSampleRate; }
    int64_t frames() const { return frames_; }
    double lengthSec() const { return static_cast<double>(frames()) / kSampleRate; }
    // Renders a pending clip first (or waits for its background rendering).
    std::span<const int16_t> samples() const;
    // False until the samples exist.
    bool rendered() const { return !render_ && !background_.valid(); }
    // Starts rendering a pending clip on a worker thread (once; nothing for a clip that has its
    // samples). Where there are no threads it renders at once.
    void RenderInBackground() const;
    // True when samples() returns without rendering or waiting.
    bool ready() const;

  private:
    std::string name_;
    int channels_;
    int64_t frames_;
    mutable std::vector<int16_t> samples_;
    mutable Renderer render_;
    mutable std::future<std::vector<int16_t>> background_;
};

}  // namespace platform
