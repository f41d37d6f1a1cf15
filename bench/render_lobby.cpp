// Whole frames of the booted game (support/booted_game.h: every asset, the UI sprites and
// portraits, the advert service and its banner), drawn at 540 × 960 on SDL's software renderer:
// the lobby, the lobby with the arena's whole trainer group, the lobby under each popup that
// dims the screen (the trainer shop among them), a race and the race result.
// Target: 8 ms per frame (release build), popup or not. A timed frame is the world's step with
// its draw, as in the window less the present; a popup that closes by itself (the timer popup)
// is opened again outside the timed part.
// DASHLINE_BENCH_PNG=folder writes the last frame of each case there.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/booted_game.h"
#include "ui/popup_manager.h"

namespace {

using bench::BootedGame;
using game::PopupType;

enum class Case { Lobby, LobbyGroup, Popup, Race, RaceResult };

void SavePng(BootedGame& game, const std::string& name) {
    const char* dir = std::getenv("DASHLINE_BENCH_PNG");
    if (dir == nullptr || *dir == 0) return;
    std::string file = "bench-" + name + ".png";
    for (char& ch : file)
        if (ch == '/') ch = '-';
    game.SavePng(std::filesystem::path(dir) / file);
}

void RenderFrames(benchmark::State& state, Case c, PopupType popup, const std::string& name) {
    BootedGame game({.rendered = true});
    bool ready = game.WaitForLobby();
    if (ready && c == Case::LobbyGroup) game.HireAllTrainers();
    if (ready && c == Case::Popup) ready = game.OpenPopup(popup);
    if (ready && (c == Case::Race || c == Case::RaceResult)) {
        game.SetDrawing(false);
        ready = game.StartRace();
        if (ready && c == Case::RaceResult) ready = game.WaitForRaceResult();
        game.SetDrawing(true);
    }
    if (!ready) {
        state.SkipWithError(game.lastError().empty() ? "the popup did not open"
                                                     : game.lastError().c_str());
        return;
    }
    game.Step(120);  // warm: textures uploaded, text rendered, buffers grown
    int reopened = 0;
    for (auto _ : state) {
        if (c == Case::Popup && !game.IsPopupOpen(popup)) {
            state.PauseTiming();
            game.OpenPopup(popup);
            ++reopened;
            state.ResumeTiming();
        }
        game.Step();
    }
    if (c == Case::Popup) state.counters["reopened"] = reopened;
    SavePng(game, name);
}

void RegisterAll() {
    auto add = [](const std::string& name, Case c, PopupType popup = PopupType::Invalid) {
        benchmark::RegisterBenchmark(("BM_Render" + name).c_str(), [c, popup,
                                                                    name](benchmark::State& s) {
            RenderFrames(s, c, popup, name);
        })->Unit(benchmark::kMillisecond);
    };
    add("Lobby", Case::Lobby);
    add("LobbyTrainerGroup", Case::LobbyGroup);
    add("TrainerShop", Case::Popup, PopupType::TrainerPopup);
    for (PopupType kind : BootedGame::DimmedPopupKinds())
        if (kind != PopupType::TrainerPopup)
            add("LobbyUnder/" + std::string(game::PopupManager::PopupTypeName(kind)), Case::Popup,
                kind);
    add("Race", Case::Race);
    add("RaceResult", Case::RaceResult);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
