#pragma once
// The fixture of the tests that run the game itself, headless: an in-memory settings store, a
// fake clock that moves 1/60 s a frame, the game's clocks, random numbers, lighting, input and
// quit request reset, the error lines of the log kept, and the world that holds the game's
// scenes. What content a test registers, and how far it boots, is the test's own fixture's
// business; this one gives it the boot itself (manager, player state, a scene for a page), the
// frame step, the back key, object search and frames rendered to PNG.
//
// DASHLINE_SHOTS=<folder> makes SaveShot and RenderFrame write the frames there as PNG files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_registry.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/sprite_atlas.h"
#include "sim/game_scene.h"
#include "state/game_info.h"

namespace test_support {

inline int64_t g_nowMicros = 1'700'000'000'000'000;
inline int64_t FakeClock() {
    return g_nowMicros;
}
inline constexpr int64_t kFrameMicros = 16'667;

inline std::filesystem::path ShippedResources() {
    return std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources";
}

// First object of that name in the subtree (the object itself included), or null; with
// `shownOnly`, only among the objects active in the hierarchy (what the player sees).
inline platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name,
                                     bool shownOnly = false) {
    if (shownOnly && !root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (platform::Transform* child : root.transform().children())
        if (platform::SceneObject* found = FindIn(child->sceneObject(), name, shownOnly))
            return found;
    return nullptr;
}

// The folder DASHLINE_SHOTS names, or empty.
inline std::filesystem::path ShotsDir() {
    const char* dir = std::getenv("DASHLINE_SHOTS");
    return dir == nullptr ? std::filesystem::path() : std::filesystem::path(dir);
}

// The world's frame drawn at the screen size; also saved as <name>.png under DASHLINE_SHOTS.
inline platform::render::Image RenderFrame(platform::World& world, const std::string& name) {
    platform::render::SoftwareCanvas canvas(platform::Screen::width(), platform::Screen::height());
    EXPECT_TRUE(canvas.IsValid());
    platform::FrameRenderer::Draw(world, canvas.renderer(), platform::Screen::width(),
                                  platform::Screen::height());
    platform::FrameRenderer::Release();
    if (const std::filesystem::path dir = ShotsDir(); !dir.empty()) {
        std::filesystem::create_directories(dir);
        canvas.SavePng(dir / (name + ".png"));
    }
    return canvas.Capture();
}

// Draws and saves the frame only when DASHLINE_SHOTS is set: for tests that do not look at it.
inline void SaveShot(platform::World& world, const std::string& name) {
    if (ShotsDir().empty()) return;
    RenderFrame(world, name);
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SettingsStore::SetCurrent(&store);
        platform::DateTime::SetClock(&FakeClock);
        platform::Time::Reset();
        platform::Random::Seed(seed);
        platform::Graphics::ResetLighting();
        platform::Input::BeginFrame();
        platform::Application::ResetQuit();
        platform::sdk::AdScreen::Reset();
        game::TimeMgr::Reset();
        game::GameMgr::Quited = false;
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
            if (keepLog) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        world.reset();
        platform::FrameRenderer::Release();
        platform::Input::BeginFrame();
        platform::Application::ResetQuit();
        platform::Resources::ClearRegistry();
        platform::ui::SpriteAtlas::Clear();
        platform::Debug::SetSink(nullptr);
        platform::DateTime::SetClock(nullptr);
        platform::SettingsStore::SetCurrent(nullptr);
        if (!tablesCopy.empty()) std::filesystem::remove_all(tablesCopy);
    }

    // A folder of this test's own holding a copy of the tables folder `jsonDir` as "Json", for a
    // test to edit before the tables load (on first use); removed with the test.
    std::filesystem::path CopyTables(const std::filesystem::path& jsonDir) {
        namespace fs = std::filesystem;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        tablesCopy =
            fs::temp_directory_path() / ("dashline-" + std::string(test->test_suite_name()) + "-" +
                                         test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(tablesCopy);
        fs::create_directories(tablesCopy);
        fs::copy(jsonDir, tablesCopy / "Json", fs::copy_options::recursive);
        return tablesCopy;
    }

    // Every asset of the game registered, its tables read from `root`.
    static void RegisterGame(const std::filesystem::path& root = ShippedResources()) {
        platform::Resources::ClearRegistry();
        platform::Resources::SetRoot(root);
        assets::RegisterAll();
    }

    // A fresh process up to the scene: a new world, the game manager (with the player state) and
    // `sceneName` loaded for `page`. The game scene found there, or null (a failure is added).
    game::GameScene* LoadGameScene(game::GamePageType page, const std::string& sceneName) {
        world.reset();
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        if (mgr == nullptr) {
            ADD_FAILURE() << "no game manager";
            return nullptr;
        }
        info = &mgr->gameInfo();
        info->SetGamePageType(page);
        if (!world->LoadScene(sceneName)) {
            ADD_FAILURE() << "the scene " << sceneName << " did not load";
            return nullptr;
        }
        game::GameScene* found = world->FindObjectOfType<game::GameScene>();
        EXPECT_NE(found, nullptr);
        return found;
    }

    // Frames of 1/60 s: the world steps, then the fake clock moves on (unless `clockRuns` is off)
    // and the frame's input is dropped (when `dropInputEachFrame`).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0 / 60);
            if (clockRuns) g_nowMicros += kFrameMicros;
            if (dropInputEachFrame) platform::Input::BeginFrame();
        }
    }
    void StepSeconds(double sec) { Step(static_cast<int>(sec * 60 + 0.5)); }
    // One frame in which the back key is released.
    void PressBack() {
        platform::Input::BeginFrame();
        platform::Input::AddKeyUp(platform::Key::Escape);
        Step();
        platform::Input::BeginFrame();
    }

    // Set in the test fixture's constructor; SetUp reads them.
    uint64_t seed = 5;
    bool clockRuns = true;
    bool dropInputEachFrame = false;
    bool keepLog = false;  // every log line into `lines`, not only the errors

    platform::SettingsStore store;  // outlives the world and its quit saves
    std::unique_ptr<platform::World> world;
    game::GameMgr* mgr = nullptr;
    game::GameInfo* info = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> lines;
    std::filesystem::path tablesCopy;  // made by CopyTables
};

}  // namespace test_support
