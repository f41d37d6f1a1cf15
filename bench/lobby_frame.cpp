// One frame of the lobby run, headless, with seven hired trainers (the most any arena has).
// BM_LobbyFrame builds the scene here from plain pieces (the game scene with its module, the
// track streaming and clouds, the game manager and the sound manager, on the shipped tables), so
// what it times is the simulation alone. BM_LobbyFrameShipped runs the game booted as the play
// command boots it (support/booted_game.h: every asset, the first scene, the advert service and
// its banner, the UI), the lobby as a player has it with --headless.
// Target (shipped): at least 400,000 frames a second (2.5 µs a frame), release build.
//
// Allocations are counted per frame with a replaced global operator new and sorted by what the
// frame did: frames that spawn a piece or a cloud allocate for it, a payout frame allocates the
// bus message and the next two frames the lobby's redraw; every other frame must allocate
// nothing. Autosave (the game manager's periodic save, a file written and synced) is turned off
// here: it is not part of the lobby frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/race.h"
#include "data/race_loader.h"
#include "data/resource_mgr.h"
#include "data/track.h"
#include "data/track_loader.h"
#include "data/trainer.h"
#include "data/trainer_loader.h"
#include "platform/anim/animator.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/time.h"
#include "services/sound_mgr.h"
#include "sim/character.h"
#include "sim/character_controller.h"
#include "sim/cloud.h"
#include "sim/game_scene.h"
#include "sim/theme_data.h"
#include "sim/track_segment.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "support/booted_game.h"
#include "support/counted_new.h"

namespace {

using platform::Vector3;
namespace fs = std::filesystem;

// BuildScene makes this many trainer positions and as many camera poses, so the two lists keep the
// same length.
constexpr int kTrainerSlots = 7;

// The length is captured by value, so the template can build pieces long after this call has
// returned. The lambda sets pathParent and objectRoot itself, since no asset file does it here.
std::shared_ptr<platform::ObjectTemplate> Piece(float length) {
    return std::make_shared<platform::ObjectTemplate>([length](platform::World& w) {
        platform::SceneObject* root = w.CreateObject("Piece");
        auto* seg = root->AddComponent<game::TrackSegment>();
        root->AddComponent<platform::MeshRenderer>();
        platform::SceneObject* path = w.CreateObject("Path", &root->transform());
        // Three path points at the start, the middle and the end: a length of 10 puts them at z 0,
        // 5 and 10. The length is a float, so multiplying by i first keeps the division by 2 from
        // truncating.
        for (int i = 0; i < 3; ++i)
            w.CreateObject("P", &path->transform())
                ->transform()
                .SetLocalPosition(Vector3(0, 0, length * i / 2));
        seg->pathParent = path;
        platform::SceneObject* objRoot = w.CreateObject("ObjectRoot", &root->transform());
        // Props alternate sides: (-4, 0), (4, 2), (-4, 4), (4, 6) in x and z. The last one sits at
        // z 6, inside even the shortest piece used below, which is 8 long.
        for (int i = 0; i < 4; ++i) {
            platform::SceneObject* prop = w.CreateObject("Prop", &objRoot->transform());
            prop->AddComponent<platform::MeshRenderer>();
            prop->transform().SetLocalPosition(Vector3(i % 2 ? 4.0f : -4.0f, 0, 2.0f * i));
        }
        seg->objectRoot = objRoot;
        return root;
    });
}

// Pieces of several lengths in two zones, so the streaming code handles uneven joins as it would
// with real content, but without loading any asset.
std::shared_ptr<game::ThemeData> Theme() {
    auto theme = std::make_shared<game::ThemeData>();
    theme->zones.push_back({60, {Piece(10), Piece(12)}});
    theme->zones.push_back({60, {Piece(8), Piece(10), Piece(14)}});
    theme->cloudTemplates.push_back(
        std::make_shared<platform::ObjectTemplate>([](platform::World& w) {
            platform::SceneObject* root = w.CreateObject("Cloud");
            // The right side of the assignment is evaluated first, so the renderer is added before
            // the Cloud that receives the pointer to it.
            root->AddComponent<game::Cloud>()->_renderer =
                root->AddComponent<platform::MeshRenderer>();
            return root;
        }));
    theme->skyMesh = std::make_shared<platform::render::Mesh>();
    theme->distantViewTemplate = std::make_shared<platform::ObjectTemplate>(
        [](platform::World& w) { return w.CreateObject("DistantView"); });
    return theme;
}

// The controller is built once and captured by the template, so all models made from it share one
// set of states and parameters, while each gets its own Animator and Character.
std::shared_ptr<platform::ObjectTemplate> Model() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddState("Start", 0.5f, false)
        .AddState("runStart", 0.3f, false)
        .AddState("Idle", 1, true);
    for (const char* p : {"Dead", "Moving", "End"})
        controller->AddParameter(p, platform::AnimatorParameterType::Bool);
    controller->AddParameter("RandomIdle", platform::AnimatorParameterType::Int);
    return std::make_shared<platform::ObjectTemplate>([controller](platform::World& w) {
        platform::SceneObject* root = w.CreateObject("Model");
        auto* anim = root->AddComponent<platform::Animator>();
        anim->SetController(controller);
        auto* ch = root->AddComponent<game::Character>();
        ch->animator = anim;
        platform::SceneObject* body = w.CreateObject("Body", &root->transform());
        body->AddComponent<platform::MeshRenderer>();
        ch->_mesh = body;
        return root;
    });
}

// Serves twice in BuildScene: called directly for the player's runner, and passed by address as
// the template from which the trainers' figures are made. It must therefore depend on nothing but
// the world it is given.
platform::SceneObject* Figure(platform::World& w) {
    platform::SceneObject* root = w.CreateObject("Figure");
    auto* ctrl = root->AddComponent<game::CharacterController>();
    ctrl->characterCollider =
        w.CreateObject("Collider", &root->transform())->AddComponent<game::CharacterCollider>();
    platform::SceneObject* dash = w.CreateObject("DashParticle", &root->transform());
    dash->SetActive(false);
    ctrl->_dashParticle = dash;
    return root;
}

// The builder registered as "BenchLobby"; LoadScene finds it by that name. It fills in the
// GameScene fields by hand, and the runner is made before the GameScene because its controller is
// looked up for one of them.
void BuildScene(platform::World& w) {
    w.CreateObject("Main Camera")->AddComponent<platform::Camera>()->isMain = true;
    auto* sky = w.CreateObject("Sky")->AddComponent<platform::MeshRenderer>();
    platform::SceneObject* env = w.CreateObject("Environment");
    platform::SceneObject* parallax = w.CreateObject("Parallax");
    platform::SceneObject* runner = Figure(w);
    auto* scene = w.CreateObject("GameScene")->AddComponent<game::GameScene>();
    scene->_characterController = runner->GetComponent<game::CharacterController>();
    scene->_npcTemplate = std::make_shared<platform::ObjectTemplate>(&Figure);
    // Trainers stand in pairs behind the runner, left then right, each pair wider and farther
    // back. Integer division makes the pairs: slots 0 and 1 get x -1.5 and 1.5 at z -1, slots 2
    // and 3 get -3 and 3 at z -2, and slot 6 stands alone at -6, z -4.
    for (int i = 0; i < kTrainerSlots; ++i) {
        scene->_trainerPosList.emplace_back(i % 2 ? 1.5f * (i / 2 + 1) : -1.5f * (i / 2 + 1), 0,
                                            -1.0f - i / 2);
        // Each further pose is higher and farther back: slot 0 is at height 4 and z -8, slot 6 at
        // height 7 and z -14, all with the same 15 degree tilt.
        scene->_camTransforms.push_back({Vector3(0, 4 + i * 0.5f, -8 - i), Vector3(15, 0, 0)});
    }
    scene->_skyMeshFilter = sky;
    scene->_environmentRoot = env;
    scene->_parallaxRoot = parallax;
}

// The shipped tables in a scratch folder, with autosave off.
fs::path ResourceCopy() {
    // The folder name is the same on each run, so whatever an interrupted run left there is
    // removed first; copy_file without options would fail on a file that already exists.
    const fs::path dir = fs::temp_directory_path() / "dashline-bench-lobby";
    fs::remove_all(dir);
    fs::create_directories(dir / "Json");
    // The copy is flat: copy_file does not take directories, so a subfolder in resources/Json
    // would make it throw.
    for (const auto& e : fs::directory_iterator(fs::path(DASHLINE_SOURCE_DIR) / "resources/Json"))
        fs::copy_file(e.path(), dir / "Json" / e.path().filename());
    // Written after the copy so that it replaces a shipped config of that name. The file then
    // holds this one key and nothing else. The temporary stream closes at the end of the
    // statement, so the text is on file before the game reads it.
    std::ofstream(dir / "Json/dashline-config.json", std::ios::trunc) << R"({"autosaveSec": 0})";
    return dir;
}

// Points each theme and model path named in the tables at the one plain theme and the one plain
// model. The paths come from the loaded records, so the resource root must already be set. The
// lambdas hold shared pointers, which keep both objects alive after this function returns.
void RegisterContent() {
    auto theme = Theme();
    auto model = Model();
    game::ResourceMgr& res = *game::ResourceMgr::Instance();
    // The loaders hand out records by their base type. The cast is unchecked and relies on each
    // loader holding records of its own kind only, here and in the three loops below.
    for (const auto& r : res.trackLoader().records())
        platform::Resources::Register(static_cast<const game::Res::Track&>(*r)._themePath,
                                      [theme] { return theme; });
    for (const auto& r : res.raceLoader().records())
        platform::Resources::Register(static_cast<const game::Res::Race&>(*r)._themePath,
                                      [theme] { return theme; });
    for (const auto& r : res.trainerLoader().records())
        platform::Resources::Register(static_cast<const game::Res::Trainer&>(*r)._pfPath,
                                      [model] { return model; });
    for (const auto& r : res.characterLoader().records())
        platform::Resources::Register(static_cast<const game::Res::Character&>(*r)._pfPath,
                                      [model] { return model; });
}

// Boots the game manager on the copied tables, hires every trainer of the used arena, loads
// `sceneName` and times its lobby frames.
void RunLobbyFrames(benchmark::State& state, const char* sceneName, void (*registerContent)()) {
    const fs::path dir = ResourceCopy();
    // Global state is put into a known condition before any game object exists: registry, resource
    // root, log sink, settings, clock and random seed. The fixed seed makes the random choices
    // repeat from run to run.
    platform::Resources::ClearRegistry();
    platform::Resources::SetRoot(dir);
    // An empty sink drops log messages, so printing does not enter the timings.
    platform::Debug::SetSink([](platform::LogLevel, std::string_view) {});
    // Declared outside the inner block, so the store outlives the world; the global pointer to it
    // is cleared at the end, before the store goes out of scope.
    platform::SettingsStore store;
    platform::SettingsStore::SetCurrent(&store);
    platform::Time::Reset();
    platform::Random::Seed(5);
    game::TimeMgr::Reset();
    {
        platform::World world;
        game::GameMgr* mgr = game::GameMgr::Instance();
        game::GameInfo& info = mgr->gameInfo();
        info.SetGamePageType(game::GamePageType::Lobby);
        // Has to come after the resource root is set, since RegisterContent reads the tables, and
        // before LoadScene, which needs both the scene name and the content.
        registerContent();
        game::InvenInfo& inven = info.invenInfo();
        // Enough to buy the arena's trainers. Near 1e15 neighbouring doubles are 0.125 apart, so a
        // payout of a single gold still changes the balance and is seen by the comparison in the
        // loop.
        inven.AddMoney(game::MoneyType::Gold, 1e15);
        inven.AddMoney(game::MoneyType::Gem, 1e15);
        const auto& arena =
            *game::ResourceMgr::Instance()->arenaLoader().GetData(inven.UsedArena());
        for (const std::string& id : arena._trainers) inven.BuyTrainer(id);
        game::SoundMgr::Instance();
        world.LoadScene(sceneName);
        auto* scene = world.FindObjectOfType<game::GameScene>();
        // A step is a sixtieth of a second, here and below, so the 600 warm-up frames make ten
        // seconds of game time.
        world.Step(1.0 / 60);
        scene->PlayGame();
        for (int i = 0; i < 600; ++i)
            world.Step(1.0 / 60);  // warm: buffers grown, first payouts made

        long quietFrames = 0, quietAllocs = 0, busyFrames = 0, busyAllocs = 0;
        // Any start value above 2 will do: it keeps the first timed frame from being taken for one
        // that follows a payout.
        int framesSincePay = 100;
        for (auto _ : state) {
            // New pieces are recognised by a change of the last segment. back() needs a non-empty
            // list, which the warm-up has provided by now.
            const auto lastPiece = scene->segments().back();
            const size_t clouds = scene->_parallaxRoot->transform().childCount();
            const double gold = inven.Balance();
            // The counter is read right before and after the step, so the bookkeeping around it is
            // not counted. Relaxed order is enough because only the number matters, not its order
            // against other memory.
            const long before = g_allocations.load(std::memory_order_relaxed);
            world.Step(1.0 / 60);
            const long allocs = g_allocations.load(std::memory_order_relaxed) - before;
            // A payout reaches the screens through the bus in the next frames, and the lobby
            // redraws its labels and starts its "+gold" then: those frames belong to the payout.
            const bool paid = inven.Balance() != gold;
            // The payout frame sets 0 and the next two reach 1 and 2, so all three count as busy;
            // the third frame after it reaches 3 and can be quiet again. A new payout restarts the
            // count.
            framesSincePay = paid ? 0 : framesSincePay + 1;
            const bool busy = scene->segments().back() != lastPiece ||
                              scene->_parallaxRoot->transform().childCount() != clouds ||
                              framesSincePay <= 2;
            (busy ? busyFrames : quietFrames) += 1;
            (busy ? busyAllocs : quietAllocs) += allocs;
        }
        // The counters are taken while the world is still up, since Shutdown below ends the scene
        // they are read from.
        state.counters["trainers"] = static_cast<double>(scene->npcCtrls().size());
        state.counters["objects"] = static_cast<double>(world.objectCount());
        state.counters["quiet_frames"] = static_cast<double>(quietFrames);
        // The check avoids a division by zero when no frame of the kind occurred.
        state.counters["allocs_per_quiet_frame"] =
            quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0;
        state.counters["spawn_or_pay_frames"] = static_cast<double>(busyFrames);
        state.counters["allocs_per_spawn_or_pay_frame"] =
            busyFrames ? static_cast<double>(busyAllocs) / busyFrames : 0;
        world.Shutdown();
    }
    // The world is gone by now, so nothing still uses the registry, the store or the folder. The
    // globals are cleared so that the next benchmark in this process does not inherit them.
    platform::Resources::ClearRegistry();
    platform::SettingsStore::SetCurrent(nullptr);
    platform::Debug::SetSink(nullptr);
    fs::remove_all(dir);
}

// The scene name must match the one BM_LobbyFrame passes to RunLobbyFrames.
void RegisterPlainScene() {
    platform::World::RegisterScene("BenchLobby", &BuildScene);
    RegisterContent();
}

void BM_LobbyFrame(benchmark::State& state) {
    RunLobbyFrames(state, "BenchLobby", &RegisterPlainScene);
}

// Same frame sorting as RunLobbyFrames, but on the booted game, which does its own setup. A failed
// boot is reported as a skipped benchmark and returns before the timed loop.
void BM_LobbyFrameShipped(benchmark::State& state) {
    bench::BootedGame game({.autosave = false});
    if (!game.WaitForLobby()) {
        state.SkipWithError(game.lastError().c_str());
        return;
    }
    game.HireAllTrainers();
    game.Step(600);  // warm: buffers grown, first payouts made
    // Fetched once after the warm-up and used through the whole loop, so the run must stay in this
    // scene.
    game::GameScene* scene = game.scene();
    game::InvenInfo& inven = game::GameMgrUtil::gameInfo().invenInfo();
    long quietFrames = 0, quietAllocs = 0, busyFrames = 0, busyAllocs = 0;
    int framesSincePay = 100;
    for (auto _ : state) {
        const platform::ObjectId lastPiece = scene->segments().back().id();
        // The count covers the whole world, so objects other than clouds, such as a floating
        // label, also make a frame busy here.
        const size_t objects = game.world().objectCount();
        const double gold = inven.Balance();
        const long before = g_allocations.load(std::memory_order_relaxed);
        game.Step();
        const long allocs = g_allocations.load(std::memory_order_relaxed) - before;
        framesSincePay = inven.Balance() != gold ? 0 : framesSincePay + 1;
        const bool busy = scene->segments().back().id() != lastPiece ||
                          game.world().objectCount() != objects || framesSincePay <= 2;
        (busy ? busyFrames : quietFrames) += 1;
        (busy ? busyAllocs : quietAllocs) += allocs;
    }
    // A rate counter is divided by the measured time: 20,000 frames in 0.05 s show as 400,000 a
    // second.
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["trainers"] = static_cast<double>(scene->npcCtrls().size());
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0;
    state.counters["spawn_or_pay_frames"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_spawn_or_pay_frame"] =
        busyFrames ? static_cast<double>(busyAllocs) / busyFrames : 0;
}

// A fixed count, about five and a half minutes of game time, keeps the allocation counters
// comparable between runs and spares the library's trial runs, each of which would repeat the
// whole setup.
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_LobbyFrameShipped)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
