#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/wav_writer.h"
#include "platform/backend/headless/headless_audio_device.h"
#include "platform/time/time.h"

namespace platform {

// Plays on one mixer channel; a delayed start waits here until its time.
class SdlVoice : public AudioVoice {
public:
    explicit SdlVoice(std::shared_ptr<SdlAudioDevice> device)
        : device_(std::move(device)), channel_(device_->AcquireChannel()) {}
    ~SdlVoice() override {
        Mix_HaltChannel(channel_);
        device_->ReleaseChannel(channel_);
    }

    void Start(std::shared_ptr<const AudioClip> clip, bool loop, double startSec) override {
        Mix_HaltChannel(channel_);
        waiting_ = nullptr;
        Mix_Chunk* chunk = clip ? device_->ChunkFor(clip) : nullptr;
        if (!chunk) return;
        loop_ = loop;
        startSec_ = startSec;
        waiting_ = chunk;
        Update();
    }
    void Stop() override {
        waiting_ = nullptr;
        Mix_HaltChannel(channel_);
    }
    bool IsPlaying() override {
        Update();
        return waiting_ != nullptr || Mix_Playing(channel_) != 0;
    }
    void SetGain(float gain) override {
        Mix_Volume(channel_, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    void Update() override {
        if (!waiting_ || Time::unscaledTime() < startSec_) return;
        Mix_Chunk* chunk = waiting_;
        waiting_ = nullptr;
        if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) < 0)
            Debug::LogWarning(std::string("audio: cannot play: ") + Mix_GetError());
    }

private:
    std::shared_ptr<SdlAudioDevice> device_;
    int channel_;
    Mix_Chunk* waiting_ = nullptr;
    bool loop_ = false;
    double startSec_ = 0;
};

std::shared_ptr<AudioDevice> SdlAudioDevice::OpenOrHeadless(const AudioDeviceDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return std::make_shared<HeadlessAudioDevice>();
    }
    if (Mix_OpenAudio(def.frequency, AUDIO_S16SYS, 2, def.chunkSize) != 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_shared<HeadlessAudioDevice>();
    }
    // Nothing plays on a channel we did not hand out.
    Mix_AllocateChannels(0);
    return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioVoice> SdlAudioDevice::CreateVoice() {
    return std::make_unique<SdlVoice>(std::static_pointer_cast<SdlAudioDevice>(shared_from_this()));
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    // SDL_mixer converts a WAVE image to the device's rate, format and channel count for us.
    const std::vector<uint8_t> wav = WavWriter::Encode(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogWarning("audio: cannot convert clip '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

int SdlAudioDevice::AcquireChannel() {
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    const int channel = channelCount_++;
    Mix_AllocateChannels(channelCount_);
    return channel;
}

void SdlAudioDevice::ReleaseChannel(int channel) {
    Mix_Volume(channel, MIX_MAX_VOLUME);
    freeChannels_.push_back(channel);
}

}  // namespace platform
