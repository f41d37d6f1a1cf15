// GameInfo::SaveData: all five data keys encoded and stored, without the file write (an
// in-memory store). The state owns every shipped arena with each trainer hired, so the
// inventory is as large as the shipped tables allow. Target: at most 200 µs.

#include <benchmark/benchmark.h>

#include "data/arena.h"
#include "data/arena_loader.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "state/game_info.h"
#include "state/res_lookup.h"

namespace {

void BM_SaveData(benchmark::State& state) {
    platform::Resources::SetRoot(std::string(DASHLINE_SOURCE_DIR) + "/resources");
    platform::SettingsStore store;
    platform::SettingsStore::SetCurrent(&store);
    {
        platform::World world;
        game::GameInfo info;
        info.FirstSetting();
        auto& inven = info.invenInfo().MutableDataForTest();
        for (const std::string& id : game::ResLookup::Arenas().ids())
            if (!inven.GetArena(id)) inven.BuyArena(id);
        for (game::ArenaData& arena : inven._arenas)
            for (game::TrainerData& t : arena._trainers) t._level = 12;
        info.etcInfo().EndTutorial("tutorial_1");
        info.SaveData();
        for (auto _ : state) {
            info.SaveData();
            benchmark::ClobberMemory();
        }
        state.counters["arenas"] = static_cast<double>(inven._arenas.size());
        state.counters["inventoryBytes"] = static_cast<double>(store.GetString("inventory").size());
    }
    platform::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// A larger save than the shipped tables give: 10 arenas of 10 hired trainers each.
void BM_SaveData10x10(benchmark::State& state) {
    platform::Resources::SetRoot(std::string(DASHLINE_SOURCE_DIR) + "/resources");
    platform::SettingsStore store;
    platform::SettingsStore::SetCurrent(&store);
    {
        platform::World world;
        game::GameInfo info;
        info.FirstSetting();
        auto& inven = info.invenInfo().MutableDataForTest();
        const game::StatData stats = inven._arenas.front()._baseStat;
        inven._arenas.clear();
        for (int a = 0; a < 10; ++a) {
            std::vector<game::TrainerData> trainers;
            for (int t = 0; t < 10; ++t)
                trainers.push_back({"trainer_" + std::to_string(a * 10 + t), 7.0 + t});
            inven._arenas.emplace_back("arena_" + std::to_string(a), stats, std::move(trainers));
        }
        for (auto _ : state) {
            info.SaveData();
            benchmark::ClobberMemory();
        }
        state.counters["inventoryBytes"] = static_cast<double>(store.GetString("inventory").size());
    }
    platform::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_SaveData10x10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
