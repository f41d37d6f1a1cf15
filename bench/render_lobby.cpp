// One rendered frame of the game scene at 540 × 960 on SDL's software renderer, with the shipped
// content and the game's UI root: the lobby run alone, the lobby run with the arena's whole
// trainer group, and a race.
// Target: 8 ms per frame (release build). The world is stepped between frames, so the track
// moves on as it does in play; stepping is outside the timed part.
// DASHLINE_BENCH_PNG=folder writes the last frame of each case there.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/game_scene_builder.h"
#include "assets/model_assets.h"
#include "assets/table_paths.h"
#include "assets/theme_assets.h"
#include "assets/ui_roots.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/time.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"

namespace {

enum class Case { Lobby, LobbyGroup, Race };

struct Game {
    platform::SettingsStore store;
    std::unique_ptr<platform::World> world;
    game::GameScene* scene = nullptr;

    explicit Game(Case c) {
        platform::Debug::SetSink([](platform::LogLevel, std::string_view) {});
        platform::Resources::ClearRegistry();
        platform::Resources::SetRoot(std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources");
        assets::RegisterUiRoots();
        const assets::TablePaths tables = assets::TablePaths::Read();
        assets::RegisterThemes(tables);
        assets::RegisterModels(tables);
        assets::GameSceneBuilder::Register(tables);
        platform::SettingsStore::SetCurrent(&store);
        platform::Time::Reset();
        platform::Random::Seed(5);
        game::TimeMgr::Reset();
        world = std::make_unique<platform::World>();
        game::GameInfo& info = game::GameMgr::Instance()->gameInfo();
        info.SetGamePageType(c == Case::Race ? game::GamePageType::Stage : game::GamePageType::Lobby);
        world->LoadScene("GameScene");
        scene = world->FindObjectOfType<game::GameScene>();
        Step(1);
        scene->PlayGame();
        game::TimeMgr::PlayGame();
        if (c == Case::LobbyGroup) {
            game::InvenInfo& inven = info.invenInfo();
            inven.AddMoney(game::MoneyType::Gold, 1e15);
            inven.AddMoney(game::MoneyType::Gem, 1e12);
            if (const game::Res::Arena* arena = game::ResLookup::Arena(inven.UsedArena()))
                for (const std::string& id : arena->_trainers) inven.BuyTrainer(id);
        }
        Step(120);
    }
    ~Game() {
        world.reset();
        platform::FrameRenderer::Release();
        platform::SettingsStore::SetCurrent(nullptr);
        platform::Debug::SetSink(nullptr);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
    }
};

// Triangles handed to the renderer and drawn after culling and clipping, for the main camera.
void CountTriangles(benchmark::State& state, platform::render::SoftwareCanvas& canvas) {
    int scene = 0;
    std::vector<platform::render::RenderItem> items;
    for (platform::MeshRenderer* mr : platform::MeshRenderer::enabledRenderers()) {
        if (!mr->mesh) continue;
        scene += static_cast<int>(mr->mesh->TriangleCount());
        items.push_back({mr->mesh.get(), mr->transform().localToWorldMatrix(), mr->sharedMaterial(), mr->layer});
    }
    platform::render::Renderer r({.sdl = canvas.renderer()});
    platform::Camera* cam = platform::Camera::main();
    r.BeginFrame();
    r.DrawCamera({cam->state(), items, {}, cam->passes(), cam->sky.get()}, platform::Graphics::lighting());
    r.EndFrame();
    state.counters["scene_triangles"] = scene;
    state.counters["drawn_triangles"] = r.stats().triangles;
    state.counters["renderers"] = static_cast<double>(items.size());
}

void RenderScene(benchmark::State& state, Case c, const char* name) {
    Game game(c);
    platform::render::SoftwareCanvas canvas(540, 960);
    for (auto _ : state) {
        state.PauseTiming();
        game.Step(1);
        state.ResumeTiming();
        platform::FrameRenderer::Draw(*game.world, canvas.renderer(), 540, 960);
        SDL_RenderFlush(canvas.renderer());
        benchmark::ClobberMemory();
    }
    CountTriangles(state, canvas);
    if (const char* dir = std::getenv("DASHLINE_BENCH_PNG"); dir != nullptr && *dir != 0) {
        platform::FrameRenderer::Draw(*game.world, canvas.renderer(), 540, 960);
        canvas.SavePng(std::filesystem::path(dir) / (std::string(name) + ".png"));
    }
    platform::FrameRenderer::Release();
}

void BM_RenderLobby(benchmark::State& state) { RenderScene(state, Case::Lobby, "bench-lobby"); }
void BM_RenderLobbyTrainerGroup(benchmark::State& state) { RenderScene(state, Case::LobbyGroup, "bench-lobby-group"); }
void BM_RenderRace(benchmark::State& state) { RenderScene(state, Case::Race, "bench-race"); }

BENCHMARK(BM_RenderLobby)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLobbyTrainerGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
