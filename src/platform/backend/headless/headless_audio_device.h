#pragma once
// No sound card: each voice remembers when its clip started and how long it is, and answers
// "is playing" from the engine's unscaled clock. A one-shot ends clip-length seconds after its
// start (a delayed start counts from the moment it begins); a looping sound never ends by itself.
// Tests, autoplay and machines without audio therefore see the same channel life as a player.

#include <memory>

#include "platform/audio/audio_device.h"

namespace platform {

class HeadlessAudioDevice : public AudioDevice {
  public:
    const char* name() const override { return "headless"; }
    bool audible() const override { return false; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
};

}  // namespace platform
