// One engine frame with 1,000 trivially updating components, and the heap allocations a steady
// frame makes (counted with a replaced global operator new; the target is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/scene/world.h"
#include "support/counted_new.h"

namespace {

struct Spinner : platform::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

struct Ticker : platform::Component {
    int ticks = 0;
    platform::Routine Tick() {
        while (true) {
            co_await platform::NextFrame{};
            ++ticks;
        }
    }
    void Start() override { StartRoutine(Tick()); }
};

void BM_EngineFrame(benchmark::State& state) {
    platform::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o")->AddComponent<Spinner>();
    world.CreateObject("t")->AddComponent<Ticker>();
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);  // warm: starts done, buffers grown
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    const long allocs = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
