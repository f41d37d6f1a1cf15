#pragma once
// What the asset tests share: the shipped tables (read in place, never written), the game's
// themes, models and game scene registered from them, an in-memory settings store, and a way to
// boot the game manager and load the game scene as the lobby run or as a race.
//
// DASHLINE_SHOTS=<folder> makes the frame tests also write their frames there as PNG files, for a
// look at the finished scenes (kept out of the repository).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/game_scene_builder.h"
#include "assets/model_assets.h"
#include "assets/table_paths.h"
#include "assets/theme_assets.h"
#include "assets/ui_roots.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "sim/game_scene.h"
#include "state/game_info.h"

namespace asset_test {

inline int64_t g_nowMicros = 1'700'000'000'000'000;
inline int64_t FakeClock() { return g_nowMicros; }

inline std::filesystem::path ShippedResources() {
    return std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources";
}

// Registers what RegisterAll registers for the world (themes, models, the game scene).
inline assets::TablePaths RegisterShippedContent() {
    platform::Resources::ClearRegistry();
    platform::Resources::SetRoot(ShippedResources());
    assets::TablePaths tables = assets::TablePaths::Read();
    assets::RegisterThemes(tables);
    assets::RegisterModels(tables);
    assets::GameSceneBuilder::Register(tables);
    assets::RegisterUiRoots();  // the game scene builds its UI root when it starts
    return tables;
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = RegisterShippedContent();
        platform::SettingsStore::SetCurrent(&store);
        platform::DateTime::SetClock(&FakeClock);
        platform::Time::Reset();
        platform::Random::Seed(7);
        platform::Graphics::ResetLighting();
        game::TimeMgr::Reset();
        game::GameMgr::Quited = false;
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        world.reset();
        platform::FrameRenderer::Release();
        platform::Resources::ClearRegistry();
        platform::Debug::SetSink(nullptr);
        platform::DateTime::SetClock(nullptr);
        platform::SettingsStore::SetCurrent(nullptr);
    }

    // A fresh process: the game manager, then the game scene for `page`, playing.
    void StartGame(game::GamePageType page) {
        world.reset();
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        info = &mgr->gameInfo();
        info->SetGamePageType(page);
        ASSERT_TRUE(world->LoadScene("GameScene"));
        scene = world->FindObjectOfType<game::GameScene>();
        ASSERT_NE(scene, nullptr);
        Step();
        scene->PlayGame();
        if (page != game::GamePageType::Lobby) game::TimeMgr::PlayGame();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60);
    }

    // Renders the current frame at the screen size; also saved under DASHLINE_SHOTS when set.
    platform::render::Image Render(const std::string& shotName);

    assets::TablePaths tables;
    platform::SettingsStore store;
    std::unique_ptr<platform::World> world;
    game::GameMgr* mgr = nullptr;
    game::GameInfo* info = nullptr;
    game::GameScene* scene = nullptr;
    std::vector<std::string> errors;
};

}  // namespace asset_test
