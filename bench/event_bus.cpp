// Event bus: one push plus one dispatch to a registered listener.

#include <benchmark/benchmark.h>

#include "core/event_handler.h"
#include "platform/scene/world.h"

namespace {

struct Listener {
    long count = 0;
    void OnMsg(const game::EventMsg&) { ++count; }
};

void BM_PushAndDispatch(benchmark::State& state) {
    // Set up before the loop, so creating the world and registering stay out of the timing.
    platform::World world;
    auto* bus = world.CreateObject("bus")->AddComponent<game::EventHandler>();
    Listener l;
    // Binds the address of l, which must stay valid while the bus dispatches.
    bus->RegisterEventListener(game::GameEventType::UpdateUi,
                               game::EventListener::Bind(&l, &Listener::OnMsg));
    for (auto _ : state) {
        bus->PushEventMsg(game::EventMsg(game::GameEventType::UpdateUi, 0, 0));
        bus->DispatchEventMsg();
    }
    // Keeps the compiler from discarding the count as an unused result.
    benchmark::DoNotOptimize(l.count);
}
BENCHMARK(BM_PushAndDispatch);

}  // namespace

BENCHMARK_MAIN();
