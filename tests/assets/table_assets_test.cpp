// Every theme and model path the shipped tables name resolves to an asset of the right kind,
// read through the game's own loaders; and a path added to a table gets an asset too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "asset_env.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/race.h"
#include "data/race_loader.h"
#include "data/racer.h"
#include "data/racer_loader.h"
#include "data/resource_mgr.h"
#include "data/track.h"
#include "data/track_loader.h"
#include "data/trainer.h"
#include "data/trainer_loader.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_baker.h"
#include "sim/character.h"
#include "sim/theme_data.h"

namespace {

using platform::AnimatorParameterType;

struct Paths {
    std::vector<std::string> themes, models;
};

// Through the loaders the game itself uses, not the asset side's own reading of the tables.
Paths FromLoaders() {
    Paths p;
    game::ResourceMgr* res = game::ResourceMgr::Instance();
    for (const auto& r : res->trackLoader().records())
        p.themes.push_back(static_cast<const game::Res::Track&>(*r)._themePath);
    for (const auto& r : res->raceLoader().records())
        p.themes.push_back(static_cast<const game::Res::Race&>(*r)._themePath);
    for (const auto& r : res->characterLoader().records())
        p.models.push_back(static_cast<const game::Res::Character&>(*r)._pfPath);
    for (const auto& r : res->trainerLoader().records())
        p.models.push_back(static_cast<const game::Res::Trainer&>(*r)._pfPath);
    for (const auto& r : res->racerLoader().records())
        p.models.push_back(static_cast<const game::Res::Racer&>(*r)._pfPath);
    return p;
}

// The checks every runner model passes: a Character with its animator and body, and the
// animator's controller declaring what the game and the pose driver rely on.
void ExpectRunnerModel(platform::World& w, const std::string& path) {
    SCOPED_TRACE(path);
    auto tpl = platform::Resources::Load<platform::ObjectTemplate>(path);
    ASSERT_NE(tpl, nullptr);
    platform::SceneObject* obj = w.Instantiate(tpl.get());
    ASSERT_NE(obj, nullptr);
    auto* character = obj->GetComponent<game::Character>();
    ASSERT_NE(character, nullptr);
    platform::Animator* anim = character->animator.Get();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr);
    for (const char* state :
         {"Start", "runStart", "Wait", "Idle", "Run", "Idle0", "Idle1", "Idle2", "Idle3", "Idle4"})
        EXPECT_NE(anim->controller()->FindState(platform::Animator::StringToHash(state)), nullptr)
            << state;
    for (const char* b : {"Dead", "Moving", "End"})
        EXPECT_TRUE(anim->HasParameterOfType(b, AnimatorParameterType::Bool)) << b;
    EXPECT_TRUE(anim->HasParameterOfType("RandomIdle", AnimatorParameterType::Int));
    ASSERT_TRUE(character->_mesh.IsValid());
    platform::render::Mesh baked;
    EXPECT_GE(platform::render::BakeMesh(*character->_mesh.Get(), baked), 8);
    EXPECT_GT(baked.TriangleCount(), 100u);
    w.DestroyImmediate(obj);
}

class TableAssetsTest : public asset_test::AssetTest {};

TEST_F(TableAssetsTest, EveryShippedThemeAndModelPathResolves) {
    world = std::make_unique<platform::World>();
    const Paths p = FromLoaders();
    ASSERT_FALSE(p.themes.empty());
    ASSERT_FALSE(p.models.empty());
    for (const std::string& path : p.themes)
        EXPECT_NE(platform::Resources::Load<game::ThemeData>(path), nullptr) << path;
    for (const std::string& path : p.models) ExpectRunnerModel(*world, path);
    // The two kinds stay apart: a theme path is no template and the other way round.
    EXPECT_EQ(platform::Resources::Load<platform::ObjectTemplate>(p.themes.front()), nullptr);
    EXPECT_EQ(platform::Resources::Load<game::ThemeData>(p.models.front()), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A copy of the shipped tables with one theme and one character added by a table edit.
TEST_F(TableAssetsTest, APathAddedToTheTablesGetsAnAsset) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("dashline-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Json");
    for (const auto& e : fs::directory_iterator(asset_test::ShippedResources() / "Json"))
        fs::copy_file(e.path(), dir / "Json" / e.path().filename());
    std::ofstream(dir / "Json" / "track.json") << R"({"track": {
        "t1": {"index": 0, "minLv": 1, "themePath": "Themes/MeadowDay"},
        "t2": {"index": 1, "minLv": 3, "themePath": "Themes/FrostyGlenAtMidnight"}}})";
    std::ofstream(dir / "Json" / "character.json") << R"({"character": {
        "c1": {"index": 0, "cost": 0, "pfPath": "Prefabs/Characters/Newcomer", "name": "New",
               "iconName": "icon_new", "color": "12AB34FF", "color2": "FFFFFF00"}}})";

    platform::Resources::ClearRegistry();
    platform::Resources::SetRoot(dir);
    const assets::TablePaths added = assets::TablePaths::Read();
    assets::RegisterThemes(added);
    assets::RegisterModels(added);
    world = std::make_unique<platform::World>();
    auto theme = platform::Resources::Load<game::ThemeData>("Themes/FrostyGlenAtMidnight");
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->zones.empty());
    ExpectRunnerModel(*world, "Prefabs/Characters/Newcomer");
    world.reset();
    fs::remove_all(dir);
}

}  // namespace
