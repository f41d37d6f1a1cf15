#pragma once
// Real sound through SDL_mixer.
//
// Every voice owns one mixer channel for its whole life (the channel count grows as voices are
// made, freed channels are reused), so "a channel of ours" and "a mixer channel" are the same
// thing; music is simply a voice that loops its chunk. Each clip is converted to a Mix_Chunk
// the first time it is heard (a clip in the device's own format is used as it is, without a
// copy) and kept until the device closes (the device holds the clip, so
// the cache key can never be reused by another clip). A delayed start is kept by the voice and
// begun by its per-frame update (or any query) once the unscaled engine clock reaches it.

#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace platform {

class AudioClip;

struct AudioDeviceDef {
    int frequency = 44100;
    int chunkSize = 1024;  // sample frames per mixer callback (about 23 ms)
};

class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the default sound device. When SDL cannot open one (no sound card, no audio driver)
    // it logs one line and hands out the headless device instead, so the game plays on silently.
    static std::shared_ptr<AudioDevice> OpenOrHeadless(const AudioDeviceDef& def = {});
    // OpenOrHeadless on a thread of its own, so a window's first frames never wait for the sound
    // system (a sound server slow to answer, ALSA probing for cards). The window plays on the
    // headless device meanwhile and makes the result current once it is ready (AudioChannel
    // carries a playing loop over). Start it after the window's video is up: the thread then
    // only starts SDL's audio, and the caller makes no Mix_ call before taking the result.
    static std::future<std::shared_ptr<AudioDevice>> OpenInBackground(
        const AudioDeviceDef& def = {});
    // For the process's last moments, once nothing will play again: halts every channel at once
    // (nothing more is heard) and keeps the device open until the process ends, instead of
    // closing it, which waits for SDL's audio thread to finish its buffer (tens of ms; ALSA lets
    // two buffers drain). The system closes the sound device with the process. A later
    // OpenOrHeadless in the same process (tests) closes a device kept so first.
    static void KeepOpenUntilExit(std::shared_ptr<AudioDevice> device);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    // In a browser page, false until the player's first touch, click or key: the browser keeps
    // the page's sound suspended until then, so nothing is rendered for it (a page's start-up
    // stays short) and music that was started waits, silent, to be heard from then on.
    bool audible() const override;

  private:
    friend class SdlVoice;
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice() = default;
    // Null (with a log line) when SDL_mixer refuses the clip.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int AcquireChannel();
    void ReleaseChannel(int channel);

    std::map<const AudioClip*, CachedChunk> chunks_;
    // The opened device's format: clips that match it are played without a copy.
    int frequency_ = 0;
    int channels_ = 0;
    bool nativeS16_ = false;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    // The page's sound once ran: it stays allowed (read in the browser build only).
    [[maybe_unused]] mutable bool heard_ = false;
};

}  // namespace platform
