// Save and load of a grown inventory: 10 arenas of 10 trainers each (target: 50 µs for both).

#include <benchmark/benchmark.h>

#include "platform/serial/serializer.h"
#include "state/inven_data.h"

namespace {

// Every value comes from constants and loop indices, so each call builds an equal inventory and
// the three benchmarks measure the same data.
game::InvenData GrownInventory() {
    game::InvenData inv;
    inv._currBalance = 1.25e18;
    inv._level = 120;
    inv._exp = 4321.5;
    inv._gem = 987;
    for (int a = 0; a < 10; ++a) {
        game::ArenaData arena;
        arena._arena = "arena_" + std::to_string(a + 1);
        // Stat values differ by arena and stat: arena index 2 with stat 1 gets 10.0 * 2 + 1 = 21.
        for (int s = 0; s < game::kStatCount; ++s)
            arena._baseStat._stats[static_cast<game::StatType>(s)] = 10.0 * a + s;
        // Trainer numbers run on across arenas, so none repeats: a = 3, t = 4 gives "trainer_34"
        // with the value 12.
        for (int t = 0; t < 10; ++t)
            arena._trainers.push_back({"trainer_" + std::to_string(a * 10 + t), 3.0 * t});
        inv._arenas.push_back(std::move(arena));
    }
    // Zero-based: 9 selects the last of the ten arenas, so it must follow the outer loop's count.
    inv._useArenaIdx = 9;
    return inv;
}

void BM_InventoryEncodeDecode(benchmark::State& state) {
    const game::InvenData inv = GrownInventory();
    size_t textSize = 0;
    for (auto _ : state) {
        const std::string text = platform::serial::Encode(inv);
        auto back = platform::serial::Decode<game::InvenData>(text);
        // A decode error marks the run as failed with the decoder's message, so its time does not
        // pass for a result.
        if (!back) state.SkipWithError(back.error().ToString().c_str());
        textSize = text.size();
        benchmark::DoNotOptimize(back);
    }
    state.counters["text_bytes"] = static_cast<double>(textSize);
}
BENCHMARK(BM_InventoryEncodeDecode)->Unit(benchmark::kMicrosecond);

void BM_InventoryEncode(benchmark::State& state) {
    const game::InvenData inv = GrownInventory();
    for (auto _ : state) benchmark::DoNotOptimize(platform::serial::Encode(inv));
}
BENCHMARK(BM_InventoryEncode)->Unit(benchmark::kMicrosecond);

void BM_InventoryDecode(benchmark::State& state) {
    // Encoded once before the loop, which keeps the cost of encoding out of the decode time.
    const std::string text = platform::serial::Encode(GrownInventory());
    for (auto _ : state) benchmark::DoNotOptimize(platform::serial::Decode<game::InvenData>(text));
}
BENCHMARK(BM_InventoryDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
