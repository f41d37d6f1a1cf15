#pragma once
// The sound output of the process: the SDL_mixer device in a window, or the headless device,
// which hears nothing but keeps every channel's state by clip length against the engine clock.
//
// One device is current for the whole process; it is the headless one until SetCurrent is given
// another (the app does so when it opens a window). Channels ask the current device for a voice
// when they first play and again after the device was switched; a switch ends the one-shots
// playing on the old device and carries a playing loop (the music) over to the new one, so a
// window may make its sound device current a few frames after the first sound.
//
// The listener volume scales every channel that does not ignore it (the game's effects do).

#include <cstdint>
#include <memory>

namespace platform {

class AudioVoice;

class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
  public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // False for a device that only keeps time and never needs a clip's samples (headless):
    // nothing needs rendering ahead for it.
    virtual bool audible() const { return true; }

    static std::shared_ptr<AudioDevice> Current();
    // Null goes back to a fresh headless device.
    static void SetCurrent(std::shared_ptr<AudioDevice> device);
    // Changes with every SetCurrent, so channels notice that their voice belongs to an old device.
    static uint64_t generation() { return generation_; }

    static float listenerVolume() { return listenerVolume_; }
    // Clamped to 0..1.
    static void SetListenerVolume(float volume);

  private:
    static inline uint64_t generation_ = 1;
    static inline float listenerVolume_ = 1.0f;
};

}  // namespace platform
