// Event bus: one push plus one dispatch to a registered listener.

#include <benchmark/benchmark.h>

#include "core/event_handler.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace {

// A component, as the game's listeners are: the bus holds it by handle.
struct Listener : platform::Component {
    long count = 0;
    void OnMsg(const game::EventMsg&) { ++count; }
};

void BM_PushAndDispatch(benchmark::State& state) {
    platform::World world;
    auto* bus = world.CreateObject("bus")->AddComponent<game::EventHandler>();
    Listener& l = *world.CreateObject("listener")->AddComponent<Listener>();
    bus->RegisterEventListener(game::GameEventType::UpdateUi,
                               game::EventListener::Bind(&l, &Listener::OnMsg));
    for (auto _ : state) {
        bus->PushEventMsg(game::EventMsg(game::GameEventType::UpdateUi, 0, 0));
        bus->DispatchEventMsg();
    }
    benchmark::DoNotOptimize(l.count);
}
BENCHMARK(BM_PushAndDispatch);

}  // namespace

BENCHMARK_MAIN();
