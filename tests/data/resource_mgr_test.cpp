/*
 * Checks the resource manager through its public entry points: loader creation, recovery from a
 * table that will not load, language-dependent text and paths, and object instantiation. The table
 * tests set the data root with a ScopedRoot first, then open a World, and only then ask Instance()
 * for loaders, so the tables come from the chosen folder. The instantiation test needs no tables;
 * it registers a template in the static resource registry and clears that registry at its end.
 */
#include "data/resource_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/arena_loader.h"
#include "data/caption_loader.h"
#include "data/image_loader.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "data/table_load_error.h"
#include "data/track_loader.h"
#include "data_test_support.h"
#include "platform/scene/world.h"

namespace fs = std::filesystem;

namespace {

using game::ResourceMgr;

TEST(ResourceMgr, LoadersAreCreatedOnceAndKept) {
    data_test::ScopedRoot root(data_test::Fixture("basic"));
    platform::World world;
    ResourceMgr* mgr = ResourceMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    game::ArenaLoader& arenas = mgr->arenaLoader();
    EXPECT_EQ(&mgr->arenaLoader(), &arenas);
    // Just the arena loader has been asked for by name so far, yet three loaders exist at this
    // point.
    EXPECT_EQ(mgr->GetLoaderCount(), 3);
    mgr->LoadAllData(game::Res::LoaderType::Setting);
    // Addresses are compared, not contents: the shortcut must hand out the manager's own loader,
    // so both routes share one set of settings.
    EXPECT_EQ(&game::ResourceMgrUtil::SettingLoader(), &mgr->settingLoader());
    EXPECT_EQ(game::ResourceMgrUtil::SettingLoader()._initBalance, 100.0);
}

// A table broken on disk fails every time it is asked for, leaves the others usable, and loads
// as soon as the file is fixed.
TEST(ResourceMgr, BrokenTableFailsEachTimeUntilFixed) {
    // The random suffix keeps runs on the same machine from sharing a folder.
    const fs::path dir =
        fs::temp_directory_path() / ("dashline_data_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "Json");
    fs::copy(data_test::Fixture("basic/Json"), dir / "Json");
    // The good arena.json was copied a moment ago, so without overwrite_existing this copy would
    // throw.
    fs::copy_file(data_test::Fixture("broken/arena_index_double/Json/arena.json"),
                  dir / "Json/arena.json", fs::copy_options::overwrite_existing);
    {
        // The inner block ends the world first and the root second, before the folder beneath them
        // is removed.
        data_test::ScopedRoot root(dir);
        platform::World world;
        ResourceMgr* mgr = ResourceMgr::Instance();
        // The second attempt shows that a failed load leaves no half-filled loader behind to be
        // returned as if it had worked.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                mgr->arenaLoader();
                FAIL() << "attempt " << attempt << " loaded";
            } catch (const game::TableLoadError& e) {
                EXPECT_EQ(e.table(), "arena");
                EXPECT_EQ(e.recordId(), "b");
            }
        }
        EXPECT_EQ(mgr->trackLoader().Count(), 2u);
        fs::copy_file(data_test::Fixture("basic/Json/arena.json"), dir / "Json/arena.json",
                      fs::copy_options::overwrite_existing);
        EXPECT_EQ(mgr->arenaLoader().ids().size(), 3u);
    }
    fs::remove_all(dir);
}

TEST(ResourceMgr, CaptionsInTheCurrentLanguage) {
    data_test::ScopedRoot root(data_test::Fixture("basic"));
    platform::World world;
    // No game manager: English.
    EXPECT_EQ(ResourceMgr::CurrentLanguage(), game::LangType::En);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "OK");
    EXPECT_EQ(ResourceMgr::GetCapt("no_such_caption"), "");
    EXPECT_EQ(ResourceMgr::GetCapt("nothing"), "");  // null text: the label shows nothing
    // GetCapt turns a missing caption into an empty string; the loader keeps the difference and
    // returns nullopt.
    EXPECT_EQ(ResourceMgr::Instance()->captLoader().GetCaption("nothing"), std::nullopt);
    ResourceMgr::Instance()->ReloadLanguageTables();
    EXPECT_EQ(ResourceMgr::Instance()->imgLoader().GetPath("logo"), "Images/Logo_en");
}

TEST(ResourceMgr, InstantiatePlacesWorldAndLocalAlike) {
    platform::World world;
    platform::Resources::Register("Prefabs/Test/Box", [] {
        return std::make_shared<platform::ObjectTemplate>(
            [](platform::World& w) { return w.CreateObject("Box"); });
    });
    const platform::Vector3 pos{1, 2, 3};
    const platform::Quaternion rot = platform::math::Euler(0, 90, 0);

    platform::SceneObject* free = ResourceMgr::InstantiateGameObj("Prefabs/Test/Box", pos, rot);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->transform().position(), pos);

    platform::SceneObject* parent = world.CreateObject("Parent");
    // An offset parent separates local from world placement: a world position of (1, 2, 3) would
    // read as (-9, 2, 3) in local terms.
    parent->transform().SetPosition({10, 0, 0});
    platform::SceneObject* child =
        ResourceMgr::InstantiateGameObj("Prefabs/Test/Box", pos, rot, &parent->transform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    // The local placement is set last, so with a parent it equals the arguments.
    EXPECT_EQ(child->transform().localPosition(), pos);
    EXPECT_EQ(child->transform().localRotation(), rot);

    // Capturing starts after the successful calls, so the single line counted below belongs to the
    // unknown path.
    data_test::LogCapture log;
    EXPECT_EQ(ResourceMgr::InstantiateGameObj("Prefabs/Test/Nothing", pos, rot), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "resources: no object template at 'Prefabs/Test/Nothing'");

    ResourceMgr::DestroyGameObj(free, 0);
    world.Step(1.0 / 60);
    // Both objects are named Box, so finding the child shows that the free one is gone after the
    // step.
    EXPECT_EQ(world.Find("Box"), child);
    platform::Resources::ClearRegistry();
}

}  // namespace
