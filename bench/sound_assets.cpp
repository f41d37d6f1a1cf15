// The six sounds are synthesised the first time the game loads them, so their build time is a
// pause at start-up. Target: all six together well under one second (release build).

#include <benchmark/benchmark.h>

#include <string>

#include "assets/sounds/sound_assets.h"
#include "platform/audio/audio_clip.h"

namespace {

void BM_BuildSound(benchmark::State& state) {
    const auto& def = assets::SoundAssets()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(def.path));
    double seconds = 0;
    for (auto _ : state) {
        auto clip = def.build();
        seconds = clip->lengthSec();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["clip_sec"] = seconds;
}
BENCHMARK(BM_BuildSound)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_BuildAllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& def : assets::SoundAssets()) benchmark::DoNotOptimize(def.build());
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
