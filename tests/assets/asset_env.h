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
#include "support/game_test.h"

namespace asset_test {

using test_support::FakeClock;
using test_support::g_nowMicros;
using test_support::ShippedResources;

// Registers what RegisterAll registers for the world (the UI roots, themes, models, the game
// scene; sounds are left out: the frames do not need them).
inline assets::TablePaths RegisterShippedContent() {
    platform::Resources::ClearRegistry();
    platform::Resources::SetRoot(ShippedResources());
    assets::RegisterUiRoots();
    assets::TablePaths tables = assets::TablePaths::Read();
    assets::RegisterThemes(tables);
    assets::RegisterModels(tables);
    assets::GameSceneBuilder::Register(tables);
    return tables;
}

class AssetTest : public test_support::GameTest {
  protected:
    AssetTest() {
        seed = 7;
        clockRuns = false;  // the date stands still through the frames
    }

    void SetUp() override {
        tables = RegisterShippedContent();
        GameTest::SetUp();
    }

    // A fresh process: the game manager, then the game scene for `page`, playing.
    void StartGame(game::GamePageType page) {
        scene = LoadGameScene(page, "GameScene");
        ASSERT_NE(scene, nullptr);
        Step();
        scene->PlayGame();
        if (page != game::GamePageType::Lobby) game::TimeMgr::PlayGame();
    }

    // Renders the current frame at the screen size; also saved under DASHLINE_SHOTS when set.
    platform::render::Image Render(const std::string& shotName) {
        return test_support::RenderFrame(*world, shotName);
    }

    assets::TablePaths tables;
    game::GameScene* scene = nullptr;
};

}  // namespace asset_test
