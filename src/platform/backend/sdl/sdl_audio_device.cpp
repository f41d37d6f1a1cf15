#include "platform/backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/wav_writer.h"
#include "platform/backend/headless/headless_audio_device.h"
#include "platform/time/time.h"

namespace platform {

// Plays on one mixer channel; a delayed start waits here until its time.
//
// A sound started while the voice's gain is 0 (the player turned the sound off), or before the
// device can be heard at all (a browser page before the player's first touch), never reaches
// the mixer: the voice plays it silently by its clip's length, and the clip is not converted,
// so music nobody can hear is never rendered. A silent loop that becomes audible starts on the
// mixer then; a silent one-shot simply runs out unheard. A clip that has not been rendered yet
// (synthesised music, or an effect heard for the first time before its rendering ahead is done)
// is rendered on a worker thread and heard once it is ready, rather than holding up the frame
// that started it.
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
        clip_ = std::move(clip);
        loop_ = loop;
        startSec_ = startSec;
        state_ = clip_ ? State::Waiting : State::Idle;
        Update();
    }
    void Stop() override {
        state_ = State::Idle;
        Mix_HaltChannel(channel_);
    }
    bool IsPlaying() override {
        Update();
        switch (state_) {
            case State::Idle:
                return false;
            case State::Waiting:
            case State::Preparing:
                return true;
            case State::Mixing:
                return Mix_Playing(channel_) != 0;
            case State::Silent:
                return loop_ || Time::unscaledTime() < startSec_ + clip_->lengthSec();
        }
        return false;
    }
    void SetGain(float gain) override {
        gain_ = std::clamp(gain, 0.0f, 1.0f);
        Mix_Volume(channel_, static_cast<int>(std::lround(gain_ * MIX_MAX_VOLUME)));
        if (gain_ > 0 && state_ == State::Silent && loop_) Begin();
    }
    void Update() override {
        if (state_ == State::Silent && loop_ && gain_ > 0 && device_->audible()) Begin();
        if (state_ == State::Waiting && Time::unscaledTime() >= startSec_) Begin();
        if (state_ == State::Preparing && clip_->ready()) Begin();
    }

  private:
    enum class State { Idle, Waiting, Preparing, Mixing, Silent };

    void Begin() {
        if (gain_ <= 0 || !device_->audible()) {
            state_ = State::Silent;
            return;
        }
        if (!clip_->ready()) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
            // No worker threads in the page: the clip renders in a task of its own right after
            // this one, so the frame that started it (the player's first touch) is drawn first.
            emscripten_async_call(
                [](void* held) {
                    auto* clip = static_cast<std::shared_ptr<const AudioClip>*>(held);
                    (*clip)->RenderInBackground();
                    delete clip;
                },
                new std::shared_ptr<const AudioClip>(clip_), 0);
#else
            clip_->RenderInBackground();
#endif
            state_ = State::Preparing;
            return;
        }
        Mix_Chunk* chunk = device_->ChunkFor(clip_);
        state_ = State::Idle;
        if (!chunk) return;
        if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) < 0) {
            Debug::LogWarning(std::string("audio: cannot play: ") + Mix_GetError());
            return;
        }
        state_ = State::Mixing;
    }

    std::shared_ptr<SdlAudioDevice> device_;
    int channel_;
    std::shared_ptr<const AudioClip> clip_;
    State state_ = State::Idle;
    bool loop_ = false;
    double startSec_ = 0;
    float gain_ = 1;
};

namespace {

// The device KeepOpenUntilExit holds: never destroyed, so nothing the halted mixer could still
// reach (its chunks, their clips) is freed before the process ends.
std::shared_ptr<AudioDevice>*& SdlDeviceKeptUntilExit() {
    static std::shared_ptr<AudioDevice>* kept = nullptr;
    return kept;
}

}  // namespace

std::future<std::shared_ptr<AudioDevice>> SdlAudioDevice::OpenInBackground(
    const AudioDeviceDef& def) {
    return std::async(std::launch::async, [def] {
        std::shared_ptr<AudioDevice> device = OpenOrHeadless(def);
        SDL_TLSCleanup();  // SDL's per-thread data (its error text) of a thread SDL did not make
        return device;
    });
}

void SdlAudioDevice::KeepOpenUntilExit(std::shared_ptr<AudioDevice> device) {
    if (!dynamic_cast<SdlAudioDevice*>(device.get())) return;  // headless: nothing to close
    // Every channel halted: SDL's audio thread goes on calling the mixer until the process ends,
    // and the mixer then reads no chunk and hears silence.
    Mix_HaltChannel(-1);
    std::shared_ptr<AudioDevice>*& kept = SdlDeviceKeptUntilExit();
    if (!kept) kept = new std::shared_ptr<AudioDevice>();
    *kept = std::move(device);
}

std::shared_ptr<AudioDevice> SdlAudioDevice::OpenOrHeadless(const AudioDeviceDef& def) {
    if (std::shared_ptr<AudioDevice>* kept = SdlDeviceKeptUntilExit(); kept && *kept) {
        kept->reset();  // closes it: SDL_mixer opens once per process
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() +
                          "), playing silently");
        return std::make_shared<HeadlessAudioDevice>();
    }
    if (Mix_OpenAudio(def.frequency, AUDIO_S16SYS, 2, def.chunkSize) != 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + Mix_GetError() +
                          "), playing silently");
        // SDL's audio layer stays up: shutting it down waits for its device-watching thread,
        // which looks for new devices every tenth of a second (ALSA's), and would hold the
        // first frame that long. It holds no device; the process's end takes it down.
        return std::make_shared<HeadlessAudioDevice>();
    }
    // Nothing plays on a channel we did not hand out.
    Mix_AllocateChannels(0);
    auto device = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice());
    Uint16 format = 0;
    if (Mix_QuerySpec(&device->frequency_, &format, &device->channels_) == 0) device->channels_ = 0;
    device->nativeS16_ = format == AUDIO_S16SYS;
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::audible() const {
#ifdef __EMSCRIPTEN__
    // clang-format off
    if (!heard_)
        heard_ = EM_ASM_INT({
            var sdl = Module["SDL2"];
            return sdl && sdl.audioContext && sdl.audioContext.state === "running" ? 1 : 0;
        }) != 0;
    // clang-format on
    return heard_;
#else
    return true;
#endif
}

std::unique_ptr<AudioVoice> SdlAudioDevice::CreateVoice() {
    return std::make_unique<SdlVoice>(std::static_pointer_cast<SdlAudioDevice>(shared_from_this()));
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (nativeS16_ && frequency_ == clip->sampleRate() && channels_ == clip->channels()) {
        // Already in the device's format: the mixer reads the clip's own samples (the cache keeps
        // the clip alive as long as the chunk), so a music track is held once, not three times.
        const std::span<const int16_t> samples = clip->samples();
        Mix_Chunk* chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                              static_cast<Uint32>(samples.size_bytes()));
        if (chunk) {
            chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
            return chunk;
        }
    }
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
