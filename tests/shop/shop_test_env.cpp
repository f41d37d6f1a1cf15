/*
 * Runs the real game without a window for shop tests, with its clock, settings store and log
 * output replaced for the length of a test. SetUp installs those replacements and resets the
 * shared engine state, StartGame then builds the world and brings it to the lobby, and TearDown
 * takes everything away again. Step drives both the world and the replaced clock, so game time and
 * calendar time advance together. The popup and inventory helpers reach the game through its
 * global managers and need StartGame to have run.
 */
#include "shop_test_env.h"

#include <cstdlib>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/save_mgr.h"

namespace shops_test {
namespace {

// Microseconds, moved on only by Step. SetUp does not set it back, so time keeps rising from one
// test to the next within a process.
int64_t g_nowMicros = 1'700'000'000'000'000;
int64_t FakeClock() { return g_nowMicros; }

std::filesystem::path ShippedResources() { return std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources"; }

}  // namespace

// Depth first: a child's whole subtree is searched before its next sibling, which decides the
// result when a name occurs twice. Active state is not checked, so hidden objects are found too.
platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (platform::Transform* child : root.transform().children())
        if (platform::SceneObject* found = FindIn(child->sceneObject(), name)) return found;
    return nullptr;
}

void ShopTest::SetUp() {
    platform::SettingsStore::SetCurrent(&store);
    platform::DateTime::SetClock(&FakeClock);
    platform::Time::Reset();
    platform::Random::Seed(11);
    platform::Graphics::ResetLighting();
    platform::Input::BeginFrame();
    platform::Application::ResetQuit();
    game::TimeMgr::Reset();
    game::GameMgr::Quited = false;
    // Only error lines are kept, in `errors`, where a test can check that none came up.
    platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) errors.emplace_back(line);
    });
}

void ShopTest::TearDown() {
    // The world goes first, while the store, clock and log sink it ran with are still in place.
    // The sink and the store belong to this fixture, so both must be unhooked before it is
    // destroyed.
    world.reset();
    platform::FrameRenderer::Release();
    platform::Input::BeginFrame();
    platform::Resources::ClearRegistry();
    platform::Debug::SetSink(nullptr);
    platform::DateTime::SetClock(nullptr);
    platform::SettingsStore::SetCurrent(nullptr);
    if (!tablesCopy.empty()) std::filesystem::remove_all(tablesCopy);
}

void ShopTest::StartGame(const std::function<void(const std::filesystem::path&)>& editTables) {
    std::filesystem::path root = ShippedResources();
    if (editTables) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests running in parallel out of each other's folder.
        // Anything left under the same name is deleted before the copy.
        tablesCopy = std::filesystem::temp_directory_path() /
                     (std::string("dashline_shop_") + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(tablesCopy);
        std::filesystem::create_directories(tablesCopy);
        std::filesystem::copy(root / "Json", tablesCopy / "Json", std::filesystem::copy_options::recursive);
        editTables(tablesCopy / "Json");
        root = tablesCopy;
    }
    platform::Resources::ClearRegistry();
    platform::Resources::SetRoot(root);
    // Registration comes after the edits and after the root is set, so an edited copy is what gets
    // registered.
    assets::RegisterAll();

    world = std::make_unique<platform::World>();
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    // The page type is set before the scene loads, so the scene starts with the lobby already
    // chosen.
    mgr->gameInfo().SetGamePageType(game::GamePageType::Lobby);
    ASSERT_TRUE(world->LoadScene(game::ConstHelper::kGameScene));
    // The first focus reloads the (empty) save and opens the tap guide; close it unanswered.
    Step(6);
    ASSERT_NE(scene(), nullptr);
    popups().ForceHidePopup();
    Step(40);  // past the fade from black
}

void ShopTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world->Step(1.0 / 60);
        // One frame of 1/60 s, rounded to whole microseconds; 60 steps add 1,000,020, which is 20
        // more than a second.
        g_nowMicros += 16'667;
    }
}

void ShopTest::PressBack() {
    platform::Input::BeginFrame();
    platform::Input::AddKeyUp(platform::Key::Escape);
    Step();
    platform::Input::BeginFrame();
}

int32_t ShopTest::Open(game::PopupType type) {
    const int32_t idx = popups().ShowPopup(type, game::PopupBtType::kOk, nullptr,
                                           [this](game::BtResultType r, const std::any& d) { closes.push_back({r, d}); });
    Step(2);
    return idx;
}

game::InvenInfo& ShopTest::inven() const { return game::GameMgr::Instance()->gameInfo().invenInfo(); }

void ShopTest::SetInventory(const std::function<void(game::InvenData&)>& edit) {
    game::InvenData data = inven().data();
    edit(data);
    ASSERT_TRUE(inven().SyncClouadData(game::SaveMgr::EncodeClassData(data)));
}

game::GameScene* ShopTest::scene() const { return world->FindObjectOfType<game::GameScene>(); }

game::PopupManager& ShopTest::popups() const { return *game::PopupManager::Instance(); }

void ShopTest::Shot(const std::string& name) {
    const char* dir = std::getenv("DASHLINE_SHOTS");
    // Unset and empty both mean no picture, and nothing is rendered then.
    if (dir == nullptr || *dir == 0) return;
    platform::render::SoftwareCanvas canvas(platform::Screen::width(), platform::Screen::height());
    ASSERT_TRUE(canvas.IsValid());
    platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(), platform::Screen::height());
    // The renderer's hold is released while the local canvas it drew on still exists.
    platform::FrameRenderer::Release();
    std::filesystem::create_directories(dir);
    canvas.SavePng(std::filesystem::path(dir) / (name + ".png"));
}

}  // namespace shops_test
