// Loading every shipped table cold: each iteration builds every loader from its file (read,
// parse, records), as the game's first use of each table does. Target: 5 ms in all.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/arena_loader.h"
#include "data/base_stat_loader.h"
#include "data/caption_loader.h"
#include "data/character_loader.h"
#include "data/effect_loader.h"
#include "data/fx_loader.h"
#include "data/image_loader.h"
#include "data/item_loader.h"
#include "data/level_loader.h"
#include "data/quest_loader.h"
#include "data/race_loader.h"
#include "data/racer_loader.h"
#include "data/setting_loader.h"
#include "data/sound_loader.h"
#include "data/store_loader.h"
#include "data/track_loader.h"
#include "data/trainer_loader.h"
#include "data/tutorial_loader.h"
#include "platform/resources/resources.h"

namespace {

// The loader is a local object, so each call starts from nothing and its destruction is part of
// the measured time. DoNotOptimize keeps the otherwise unused result from being optimised away.
template <class L>
void Build() {
    L loader;
    benchmark::DoNotOptimize(loader);
}

void BM_LoadEveryTable(benchmark::State& state) {
    // Set once before the timed loop, as the loaders are built from files under this root.
    platform::Resources::SetRoot(std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources");
    for (auto _ : state) {
        Build<game::SettingLoader>();
        Build<game::ArenaLoader>();
        Build<game::BaseStatLoader>();
        Build<game::TrainerLoader>();
        Build<game::LevelLoader>();
        Build<game::RaceLoader>();
        Build<game::RacerLoader>();
        Build<game::TrackLoader>();
        Build<game::CharacterLoader>();
        Build<game::ItemLoader>();
        Build<game::StoreLoader>();
        Build<game::SoundLoader>();
        Build<game::TutorialLoader>();
        Build<game::QuestLoader>();
        Build<game::EffectLoader>();
        Build<game::FxLoader>();
        // Captions and images depend on the language, so both are built for each of the two. With
        // the 16 loaders above, that makes 20 per iteration.
        for (auto lang : {game::LangType::En, game::LangType::Kr}) {
            // The loader takes a function that returns the language; capturing lang by value gives
            // each one its own copy.
            game::CaptionLoader captions([lang] { return lang; });
            game::ImageLoader images([lang] { return lang; });
            benchmark::DoNotOptimize(captions);
            benchmark::DoNotOptimize(images);
        }
    }
}
// Reported in milliseconds, the unit of the target, for the whole set and not per table.
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
