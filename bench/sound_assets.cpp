// The six sounds are synthesised by our own code the first time they are needed.
//
// BM_BuildSound/<n>, BM_BuildAllSounds: the synthesis itself (the clip made and its samples
// rendered), what a sound costs the thread that renders it. Target: all six well under a second.
//
// BM_RenderMusic/<track>/<way>: one music loop (0 lobby, 1 race) rendered whole (way 0: every
// part in a float buffer of the track's length, the old way) or in blocks (way 1, what the game
// does): its time and `peak_MB`, how far the process's resident memory rose above where it
// stood before (the kernel's high-water mark, reset before each render), the 16-bit result
// included. Run each case in a process of its own (--benchmark_filter=BM_RenderMusic/0/1$).
//
// BM_FirstPlay/<n>/<ahead>: what the frame that first plays a sound pays for it, on SDL_mixer's
// device (SDL's "dummy" audio driver unless SDL_AUDIODRIVER says otherwise: it consumes sound as
// a card does). With ahead = 1 the clip was rendered on a worker beforehand, as the sound
// manager has the effects rendered when a device that hears them is there; with ahead = 0 it was
// not (the first play then starts the rendering on a worker and sounds once it is ready). Each
// iteration plays a clip nobody played before. Target: no first play over 1 ms, effects or music.

#include "assets/sounds/sound_assets.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/sounds/block_track.h"
#include "assets/sounds/music_tracks.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/backend/sdl/sdl_audio_device.h"

namespace {

void BM_BuildSound(benchmark::State& state) {
    const auto& def = assets::SoundAssets()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(def.path));
    double seconds = 0;
    for (auto _ : state) {
        auto clip = def.build();
        benchmark::DoNotOptimize(clip->samples().data());
        seconds = clip->lengthSec();
    }
    state.counters["clip_sec"] = seconds;
}
BENCHMARK(BM_BuildSound)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_BuildAllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& def : assets::SoundAssets())
            benchmark::DoNotOptimize(def.build()->samples().data());
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond);

// The process's resident kilobytes now ("VmRSS") or at its high-water mark ("VmHWM").
long ResidentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}

void BM_RenderMusic(benchmark::State& state) {
    const bool race = state.range(0) == 1, blocks = state.range(1) == 1;
    state.SetLabel(std::string(race ? "race" : "lobby") + (blocks ? ", in blocks" : ", whole"));
    double peakMb = 0;
    for (auto _ : state) {
        // What the heap has free goes back first; writing 5 to clear_refs resets the high-water
        // mark to what is resident now.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = ResidentKb("VmRSS");
        std::vector<int16_t> samples =
            blocks ? (race ? assets::RaceThemeInBlocks(assets::synth::kMusicBlockFrames)
                           : assets::LobbyThemeInBlocks(assets::synth::kMusicBlockFrames))
                   : (race ? assets::RaceThemeWhole() : assets::LobbyThemeWhole());
        benchmark::DoNotOptimize(samples.data());
        peakMb = std::max(peakMb, static_cast<double>(ResidentKb("VmHWM") - before) / 1024.0);
    }
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_RenderMusic)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FirstPlay(benchmark::State& state) {
    const auto& def = assets::SoundAssets()[static_cast<size_t>(state.range(0))];
    const bool ahead = state.range(1) != 0;
    state.SetLabel(std::string(def.path) + (ahead ? ", rendered ahead" : ", not rendered ahead"));
    setenv("SDL_AUDIODRIVER",
           std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
    std::shared_ptr<platform::AudioDevice> device = platform::SdlAudioDevice::OpenOrHeadless();
    if (!device->audible()) {
        state.SkipWithError("no sound device");
        return;
    }
    std::unique_ptr<platform::AudioVoice> voice = device->CreateVoice();
    double worstMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<const platform::AudioClip> clip = def.build();
        if (ahead) {
            clip->RenderInBackground();
            while (!clip->ready()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        voice->Start(clip, def.loops, 0);
        voice->Update();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        worstMs = std::max(worstMs, ms);
        state.PauseTiming();
        voice->Stop();
        clip->samples();  // a play that waits for its rendering: let it finish before the next
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
    voice.reset();
    device.reset();
}
BENCHMARK(BM_FirstPlay)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
