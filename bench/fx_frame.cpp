// The per-frame cost of the sound manager and the dash trail, and the heap allocations of a
// steady frame (counted with a replaced global operator new; the target is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "fx/motion_trail.h"
#include "fx/motion_trail_renderer.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_baker.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "services/sound_mgr.h"
#include "support/counted_new.h"

namespace {

using namespace platform;

void UseGameTables() {
    Resources::SetRoot(std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources");
    // A short stand-in clip: the benchmark measures the manager, not the synthesiser.
    auto clip = std::make_shared<AudioClip>("click", 1, std::vector<int16_t>(2205, 0));
    Resources::Register("Sounds/click", [clip] { return clip; });
}

// A frame with nothing to play: the ring is empty and the busy list is walked.
void BM_SoundMgrIdleFrame(benchmark::State& state) {
    UseGameTables();
    World world;
    game::SoundMgr* mgr = game::SoundMgr::Instance();
    mgr->Update();
    const long before = g_allocations.load();
    for (auto _ : state) mgr->Update();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) /
                                     static_cast<double>(state.iterations());
    Resources::ClearRegistry();
}
BENCHMARK(BM_SoundMgrIdleFrame);

// Three button clicks in a frame, as a busy screen makes them: merged, one start.
void BM_SoundMgrClickBurstFrame(benchmark::State& state) {
    UseGameTables();
    World world;
    game::SoundMgr* mgr = game::SoundMgr::Instance();
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) mgr->PlaySound("click");
        mgr->Update();
        world.Step(0.2);  // lets the short clip end so its channel is recycled
    }
    Resources::ClearRegistry();
}
BENCHMARK(BM_SoundMgrClickBurstFrame);

// One ghost's bake of a runner-sized model (twelve boxes) into its reused mesh.
void BM_BakeRunnerPose(benchmark::State& state) {
    World world;
    SceneObject* root = world.CreateObject("Runner");
    for (int i = 0; i < 12; ++i) {
        SceneObject* part = world.CreateObject("Part", &root->transform());
        part->transform().SetLocalPosition({0, 0.2f * i, 0});
        part->AddComponent<MeshRenderer>()->mesh =
            std::make_shared<render::Mesh>(render::MeshBuilder::Box({0.3f, 0.2f, 0.3f}));
    }
    render::Mesh baked;
    render::BakeMesh(*root, baked);
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(render::BakeMesh(*root, baked));
    }
    state.counters["verts"] = static_cast<double>(baked.VertexCount());
    state.counters["allocs/bake"] = static_cast<double>(g_allocations.load() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_BakeRunnerPose);

}  // namespace

BENCHMARK_MAIN();
