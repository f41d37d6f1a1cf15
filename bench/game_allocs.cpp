// Heap allocations per frame of the booted game (support/booted_game.h), headless and drawn at
// 540 × 960 on SDL's software renderer: the lobby with the arena's whole trainer group, the lobby
// under the welcome-back popup, the lobby with a dash tap every half second, and a race.
// Target: no allocation in a steady frame. `BM_AllocsHeadless/Play` counts every frame of a
// long lobby run, busy or not: at most 0.05 allocations a frame (`allocs_per_frame`).
//
// Every allocation is counted where it is made (support/heap_counter.h: malloc and its kin, so
// SDL's and operator new's alike). A frame is steady unless it did
// something that allocates by its nature: it made or removed objects (a track piece, a cloud, a
// floating "+gold"), it paid out or is one of the two frames after a payout (the bus message, the
// labels' new texts), or it wrote the save. With taps, the tap's own frame and the frames of the
// dash it starts (the trail's afterimages are made then) are counted apart. The time is that of
// the whole run (the frames' cost is measured in bench_render_lobby and bench_lobby_frame).
//
// DASHLINE_BENCH_ALLOC_TRACE=1 prints, at the end of each case, who allocated in the frames that
// are not busy (stderr; the calls above malloc, with their counts; tap and dash
// frames marked).

#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "core/game_mgr_util.h"
#include "platform/scene/object.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "support/booted_game.h"
#include "support/heap_counter.h"
#include "ui/popup_manager.h"

namespace {

// Stacks of this frame's allocations, kept only while tracing.
constexpr int kTraceDepth = 24, kTraceSlots = 4096;
void* g_stacks[kTraceSlots][kTraceDepth];
int g_depths[kTraceSlots];
int g_traced = 0;

void Record() {
    if (g_traced >= kTraceSlots) return;
    g_depths[g_traced] = backtrace(g_stacks[g_traced], kTraceDepth);
    ++g_traced;
}

long Allocations() {
    return static_cast<long>(bench::HeapAllocations());
}

}  // namespace

namespace {

using bench::BootedGame;

enum class Case { Lobby, LobbyUnderPopup, LobbyTapping, Race, Play };

struct Tally {
    long steadyFrames = 0, steadyAllocs = 0, busyFrames = 0, busyAllocs = 0, tapFrames = 0,
         tapAllocs = 0;
    long dashFrames = 0, dashAllocs = 0;
    long frames() const { return steadyFrames + busyFrames + tapFrames + dashFrames; }
    long allocs() const { return steadyAllocs + busyAllocs + tapAllocs + dashAllocs; }
};

// Adds this frame's traced allocations to the table, by the calls above malloc.
void Summarise(std::map<std::string, long>& callers, const char* kind) {
    for (int i = 0; i < g_traced; ++i) {
        char** names = backtrace_symbols(g_stacks[i], g_depths[i]);
        std::string where = kind;
        // The calls above malloc; inside a library without symbols (SDL's), the library's
        // innermost frame and then the first three of ours that lead there.
        int shown = 0;
        bool inLibrary = false;
        for (int k = 2; k < g_depths[i] && names != nullptr && shown < 4; ++k) {
            std::string name = names[k];
            const bool library =
                name.find(".so") != std::string::npos && name.find("(+0x") != std::string::npos;
            if (library && inLibrary) continue;
            inLibrary = library;
            if (const size_t open = name.find('('), plus = name.find('+', open);
                open != std::string::npos && plus != std::string::npos) {
                int status = 0;
                char* plain = abi::__cxa_demangle(name.substr(open + 1, plus - open - 1).c_str(),
                                                  nullptr, nullptr, &status);
                if (status == 0 && plain != nullptr) name = plain;
                std::free(plain);
            }
            where += (shown > 0 ? "  <  " : "") + name.substr(0, 120);
            ++shown;
        }
        std::free(names);
        ++callers[where];
    }
}

void CountFrames(benchmark::State& state, Case c, bool rendered) {
    BootedGame game({.rendered = rendered});
    bool ready = game.WaitForLobby();
    if (ready) game.HireAllTrainers();
    if (ready && c == Case::LobbyUnderPopup) ready = game.OpenPopup(game::PopupType::AfkMoneyPopup);
    if (ready && c == Case::Race) {
        game.SetDrawing(false);
        ready = game.StartRace();
        game.SetDrawing(true);
    }
    if (!ready) {
        state.SkipWithError(game.lastError().empty() ? "the popup did not open"
                                                     : game.lastError().c_str());
        return;
    }
    game.Step(600);  // warm: buffers grown, text rendered, first payouts made
    const bool tapping = c == Case::LobbyTapping || c == Case::Play;
    if (tapping)
        // and forty dashes: the trail's pool of afterimages grown to what a dash every
        // half second keeps on screen, every sound channel has played once (its voice made), the
        // sparks woken.
        for (int frame = 0; frame < 1200; ++frame)
            frame % 30 == 0 ? game.TapAt({270, 400}) : (void)game.Step();
    const bool trace = std::getenv("DASHLINE_BENCH_ALLOC_TRACE") != nullptr;
    backtrace(g_stacks[0], 1);  // loads the unwinder before anything is counted

    game::InvenInfo& inven = game::GameMgrUtil::gameInfo().invenInfo();
    Tally t;
    std::map<std::string, long> callers;
    int framesSincePay = 100;
    long frame = 0;
    for (auto _ : state) {
        game::GameScene* scene = game.scene();
        const size_t objects = game.world().objectCount();
        const platform::ObjectId lastPiece = scene != nullptr && !scene->segments().empty()
                                                 ? scene->segments().back().id()
                                                 : platform::ObjectId{};
        const double gold = inven.Balance();
        const bool dashing = scene != nullptr && scene->isDash();
        const bool tap = tapping && frame % 30 == 0;
        g_traced = 0;
        if (trace) bench::SetHeapHook(Record);
        const long before = Allocations();
        const int saves = tap ? (game.TapAt({270, 400}), 0) : game.Step();
        const long allocs = Allocations() - before;
        bench::SetHeapHook(nullptr);
        ++frame;

        scene = game.scene();
        const platform::ObjectId piece = scene != nullptr && !scene->segments().empty()
                                             ? scene->segments().back().id()
                                             : platform::ObjectId{};
        framesSincePay = inven.Balance() != gold ? 0 : framesSincePay + 1;
        const bool busy = saves > 0 || game.world().objectCount() != objects ||
                          piece != lastPiece || framesSincePay <= 2;
        if (busy) {
            ++t.busyFrames;
            t.busyAllocs += allocs;
        } else if (tap) {
            ++t.tapFrames;
            t.tapAllocs += allocs;
        } else if (dashing || (scene != nullptr && scene->isDash())) {
            ++t.dashFrames;
            t.dashAllocs += allocs;
        } else {
            ++t.steadyFrames;
            t.steadyAllocs += allocs;
        }
        if (trace && (!busy || c == Case::Play))
            Summarise(callers, tap                                                ? "tap: "
                               : dashing || (scene != nullptr && scene->isDash()) ? "dash: "
                                                                                  : "");
    }
    if (trace) {
        std::fprintf(stderr, "allocations of steady, tap and dash frames, by caller:\n");
        for (const auto& [where, count] : callers)
            std::fprintf(stderr, "%8ld  %s\n", count, where.c_str());
    }
    auto per = [](long allocs, long frames) {
        return frames > 0 ? static_cast<double>(allocs) / frames : 0.0;
    };
    state.counters["steady_frames"] = static_cast<double>(t.steadyFrames);
    state.counters["allocs_per_steady_frame"] = per(t.steadyAllocs, t.steadyFrames);
    state.counters["busy_frames"] = static_cast<double>(t.busyFrames);
    state.counters["allocs_per_busy_frame"] = per(t.busyAllocs, t.busyFrames);
    state.counters["allocs_per_frame"] = per(t.allocs(), t.frames());
    if (tapping) {
        state.counters["tap_frames"] = static_cast<double>(t.tapFrames);
        state.counters["allocs_per_tap_frame"] = per(t.tapAllocs, t.tapFrames);
        state.counters["dash_frames"] = static_cast<double>(t.dashFrames);
        state.counters["allocs_per_dash_frame"] = per(t.dashAllocs, t.dashFrames);
    }
}

void RegisterAll() {
    struct Named {
        const char* name;
        Case c;
    };
    for (const Named& n :
         {Named{"Lobby", Case::Lobby}, Named{"LobbyUnderPopup", Case::LobbyUnderPopup},
          Named{"LobbyTapping", Case::LobbyTapping}, Named{"Race", Case::Race}})
        for (bool rendered : {false, true}) {
            const std::string name =
                std::string("BM_Allocs") + (rendered ? "Rendered/" : "Headless/") + n.name;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [c = n.c, rendered](benchmark::State& s) { CountFrames(s, c, rendered); })
                ->Iterations(rendered ? 1200 : 6000)
                ->Unit(benchmark::kMicrosecond);
        }
    // A player's game as it is lived: every frame counted, the busy ones too (track pieces and
    // clouds made and removed, payouts with their floating labels, the autosaves), a dash tap
    // every half second, over 100,000 frames (28 minutes of play).
    benchmark::RegisterBenchmark("BM_AllocsHeadless/Play",
                                 [](benchmark::State& s) { CountFrames(s, Case::Play, false); })
        ->Iterations(100000)
        ->Unit(benchmark::kMicrosecond);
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
