// The frames that autosave, in the game booted as the play command boots it (every asset
// registered, the shipped tables, the first scene and the lobby, a real settings store on disk
// with the game's background writer). The game saves every 30 s of play; the frame that does
// encodes the five data keys and hands the store's bytes to the writer thread, which does the
// atomic write, its fsyncs and the read-back. Target: no autosave frame over 1 ms.
//
// Each run plays 20 autosave periods headless and reports, in milliseconds, the median and the
// worst frame among those that saved (and of the store's flush alone within them), and the
// median and worst of the other frames. BM_AutosaveFrame/0 writes
// inline (the store as tests and tools use it), for comparison: the same frames with the disk
// time on the main thread.
//
// The data folder is made in the working directory (a real disk: /tmp may be memory), and
// removed afterwards.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/time.h"

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_AutosaveFrame(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    const fs::path dir = fs::current_path() / "bench-autosave-data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::Debug::SetLevel(platform::LogLevel::Error);
    platform::Resources::SetRoot(std::string(DASHLINE_SOURCE_DIR) + "/resources");
    platform::Application::SetHeadless(true);
    platform::Application::SetDataDir(dir);
    assets::RegisterAll();

    std::vector<double> saving, other, savingFlush;
    for (auto _ : state) {
        platform::SettingsStoreDef def;
        def.backgroundWrites = background;
        platform::SettingsStore store(std::move(def));
        store.Open(dir);
        platform::SettingsStore::SetCurrent(&store);
        {
            platform::World world;
            world.LoadScene(game::ConstHelper::kPregameScene);
            constexpr double kStep = 1.0 / 60;
            constexpr int kPeriods = 20;
            const int frames = kPeriods * 30 * 60 + 120;
            for (int i = 0; i < frames; ++i) {
                using Clock = std::chrono::steady_clock;
                const auto start = Clock::now();
                world.Step(kStep);
                const bool saves = store.dirty();
                const auto stepped = Clock::now();
                store.FlushIfDirty();
                const auto end = Clock::now();
                const double ms = std::chrono::duration<double, std::milli>(end - start).count();
                // The first seconds load the scenes and the first save: not steady play.
                if (i < 120) continue;
                (saves ? saving : other).push_back(ms);
                if (saves)
                    savingFlush.push_back(
                        std::chrono::duration<double, std::milli>(end - stepped).count());
            }
            world.Shutdown();
        }
        store.Flush();
        platform::SettingsStore::SetCurrent(nullptr);
    }
    state.counters["savingFrames"] = static_cast<double>(saving.size());
    state.counters["savingMedianMs"] = Median(saving);
    state.counters["savingWorstMs"] =
        saving.empty() ? 0 : *std::max_element(saving.begin(), saving.end());
    state.counters["flushMedianMs"] = Median(savingFlush);
    state.counters["flushWorstMs"] =
        savingFlush.empty() ? 0 : *std::max_element(savingFlush.begin(), savingFlush.end());
    state.counters["otherMedianMs"] = Median(other);
    state.counters["otherWorstMs"] =
        other.empty() ? 0 : *std::max_element(other.begin(), other.end());
    fs::remove_all(dir);
}
BENCHMARK(BM_AutosaveFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
