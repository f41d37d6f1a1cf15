// Saving and loading the whole player state: the keys, a fresh process reading back what the
// last one saved, damaged texts, the text copy and the game manager's save moments.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/asset_registry.h"
#include "core/game_mgr.h"
#include "core/pre_game_scene.h"
#include "data/resource_mgr.h"
#include "data/setting_loader.h"
#include "platform/app/application.h"
#include "platform/serial/serializer.h"
#include "state/game_info.h"
#include "state/save_mgr.h"
#include "state_test_env.h"

namespace {

namespace fs = std::filesystem;
using game::GameInfo;
using game::SaveMgr;

// The keys that hold a whole encoded class. The counts of 5 in the tests below are this list, so a
// new data class changes both.
constexpr std::string_view kDataKeys[] = {SaveMgr::kAccountData, SaveMgr::kInventory,
                                          SaveMgr::kStore, SaveMgr::kEtc, SaveMgr::kQuest};

// The store, the world and the list of reported errors come from the base fixture. Play and
// SameState belong together: an owner that Play leaves untouched would compare equal even if it
// were never saved.
class SaveStateTest : public state_test::StateTest {
  protected:
    // A state with something in every owner.
    static void Play(GameInfo& info) {
        info.SetGamePageType(game::GamePageType::Lobby);
        // A reference to the live data, not a copy, so the later top-up of the balance reaches the
        // same inventory that the purchases in between have changed.
        game::InvenData& inven = info.invenInfo().MutableDataForTest();
        inven._currBalance = 123456.5;
        inven._gem = 77;
        inven._level = 4;
        inven._exp = 12.25;
        info.invenInfo().BuyTrainer("coach");
        info.invenInfo().BuyBaseStat(game::StatType::HP);
        // Placed before BuyArena so that the arena is paid from the raised balance.
        inven._currBalance += 10000;
        info.invenInfo().BuyArena("castle");
        info.storeInfo().AddCharacter(2);
        info.storeInfo().UseCharacter(2);
        info.etcInfo().SetSoundOff(true);
        info.etcInfo().EndTutorial("tap");
        info.accountInfo().GameOver(1000);
        info.accountInfo().WatchedAds();
        info.accountInfo().EnterAfk();
    }
    // Compares the data of all five owners. It is of no use across a shutdown, where the away time
    // is recorded anew and the account differs.
    static bool SameState(const GameInfo& a, const GameInfo& b) {
        return a.accountInfo().data() == b.accountInfo().data() &&
               a.invenInfo().data() == b.invenInfo().data() &&
               a.storeInfo().data() == b.storeInfo().data() &&
               a.etcInfo().data() == b.etcInfo().data() &&
               a.questInfo().data() == b.questInfo().data();
    }
};

TEST_F(SaveStateTest, NothingIsWrittenBeforeTheFirstSaveThenAllFiveKeys) {
    GameInfo info;
    info.FirstSetting();
    // Setting up from an empty store fills the state with defaults but must not store them; only
    // SaveData does.
    EXPECT_EQ(store.Count(), 0u);
    info.SaveData();
    for (std::string_view key : kDataKeys) EXPECT_TRUE(SaveMgr::ExistValue(key)) << key;
    EXPECT_EQ(store.Count(), 5u);

    const std::string inventory = SaveMgr::LoadString(SaveMgr::kInventory);
    // A second save with no change in between must give the same text, so it is no change to the
    // store either.
    info.SaveData();
    EXPECT_EQ(SaveMgr::LoadString(SaveMgr::kInventory), inventory)
        << "the same object saves the same text";
}

TEST_F(SaveStateTest, AFreshProcessOnTheSameFolderReadsBackWhatWasSaved) {
    char pattern[] = "/tmp/dashline-state-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    // The test uses its own store on a real folder, because it has to be closed and opened again
    // while the fixture's store lives on.
    auto disk = std::make_unique<platform::SettingsStore>();
    disk->Open(dir);
    platform::SettingsStore::SetCurrent(disk.get());

    // Belongs to the manager of the current world, so it is not touched again after world.reset()
    // below.
    GameInfo* first = &game::GameMgr::Instance()->gameInfo();
    Play(*first);
    world->SendApplicationQuit();  // the quit save
    // Filled from the store between the quit save and the shutdown, which makes it the reference
    // for the second process.
    GameInfo saved;                // what the first process held at quit, read from the store
    saved.FirstSetting();
    world.reset();  // the shutdown records the away time again and saves
    ASSERT_TRUE(disk->Flush());

    // A new store object on the same folder, so everything read from here on has come from the
    // file.
    auto reopened = std::make_unique<platform::SettingsStore>();
    ASSERT_EQ(reopened->Open(dir), platform::SettingsStore::OpenResult::Loaded);
    platform::SettingsStore::SetCurrent(reopened.get());
    // Only after the new store is current, or the new world would start from the old one.
    NewWorld();
    GameInfo second;
    second.FirstSetting();

    EXPECT_DOUBLE_EQ(second.invenInfo().Balance(), saved.invenInfo().Balance());
    EXPECT_EQ(second.invenInfo().Level(), 4);
    EXPECT_EQ(second.invenInfo().Gem(), 77);
    // A new inventory starts with two arenas, as the damaged inventory test checks, and the castle
    // bought in Play makes three.
    ASSERT_EQ(second.invenInfo().data()._arenas.size(), 3u);
    EXPECT_EQ(second.invenInfo().UsedArena(), "castle");
    EXPECT_EQ(second.invenInfo().data()._arenas[0].GetTrainerLv("coach"), 1);
    EXPECT_EQ(second.invenInfo().data()._arenas[0].GetBaseLevel(game::StatType::RP), 2);
    EXPECT_EQ(second.storeInfo().UsedCharacter(), 2);
    EXPECT_TRUE(second.etcInfo().SoundOff());
    EXPECT_TRUE(second.questInfo().GetQuestReceived(6));
    // Zero ticks is the value of an account that never went away.
    EXPECT_NE(second.accountInfo().data()._afkTime.ticks(), 0);
    // The account is left out: the shutdown after saved was read has recorded a later away time.
    const bool sameAsSaved = second.invenInfo().data() == saved.invenInfo().data() &&
                             second.storeInfo().data() == saved.storeInfo().data() &&
                             second.etcInfo().data() == saved.etcInfo().data() &&
                             second.questInfo().data() == saved.questInfo().data();
    EXPECT_TRUE(sameAsSaved);

    // The order matters. With the fixture's store current again, the world's shutdown save goes
    // there and not into the reopened store. Both disk stores are then destroyed before the folder
    // is removed, since a store with unsaved changes writes them when it is destroyed.
    platform::SettingsStore::SetCurrent(&store);
    world.reset();
    reopened.reset();
    disk.reset();
    fs::remove_all(dir);
}

TEST_F(SaveStateTest, TheTextCopyTravelsBetweenStates) {
    GameInfo from;
    from.FirstSetting();
    Play(from);
    GameInfo to;
    to.FirstSetting();
    // Each owner hands out its own text and takes in its own, so a state is moved by five separate
    // calls and none of them goes through the store.
    EXPECT_TRUE(to.accountInfo().SyncClouadData(from.accountInfo().TranslateSaveData()));
    EXPECT_TRUE(to.invenInfo().SyncClouadData(from.invenInfo().TranslateSaveData()));
    EXPECT_TRUE(to.storeInfo().SyncClouadData(from.storeInfo().TranslateSaveData()));
    EXPECT_TRUE(to.etcInfo().SyncClouadData(from.etcInfo().TranslateSaveData()));
    EXPECT_TRUE(to.questInfo().SyncClouadData(from.questInfo().TranslateSaveData()));
    EXPECT_TRUE(SameState(from, to));

    // A copy by value, so it keeps the inventory as it was whatever the two refused texts do.
    const game::InvenData before = to.invenInfo().data();
    EXPECT_FALSE(to.invenInfo().SyncClouadData("not base64!"));
    // A well-formed text of the wrong class, which gets further than the garbage above and must
    // still be turned away before anything is replaced.
    EXPECT_FALSE(to.invenInfo().SyncClouadData(from.storeInfo().TranslateSaveData()));
    EXPECT_TRUE(to.invenInfo().data() == before) << "a bad text changes nothing";
}

struct DamagedCase {
    const char* name;
    std::string text;
};

// Covers two layers of damage: texts that cannot be decoded as an inventory, and texts that decode
// well but break a rule of the inventory. Both must end the same way, with the old text kept
// aside, the key gone, one error reported and a new inventory in use.
TEST_F(SaveStateTest, ADamagedInventoryIsKeptAsideAndANewOneStarts) {
    game::InvenData noArenas;
    noArenas._level = 3;
    game::InvenData badIndex;
    badIndex._arenas.emplace_back("meadow");
    // With one arena the only valid index is 0.
    badIndex._useArenaIdx = 1;
    game::InvenData missingStat;
    missingStat._arenas.emplace_back("meadow");
    // The arena is complete but for one stat, so the stream itself is in order and only the check
    // of the contents can object.
    missingStat._arenas[0]._baseStat._stats.erase(game::StatType::RP);
    // Used twice: whole, as the case with the bad index, and cut, as the broken stream. The cut
    // takes half the length and rounds it down to a multiple of 4, so 1002 characters give 500.
    // That keeps whole Base64 groups, and the failure comes from the stream and not from the
    // encoding.
    const std::string stream = SaveMgr::EncodeClassData(badIndex);
    const DamagedCase cases[] = {
        {"not Base64", "%%% garbage %%%"},
        {"Base64 of no stream", "AAECAwQFBgcICQ=="},
        {"a cut stream", stream.substr(0, stream.size() / 2 / 4 * 4)},
        {"another root class", SaveMgr::EncodeClassData(game::StoreData{})},
        {"no arena", SaveMgr::EncodeClassData(noArenas)},
        {"used arena out of range", stream},
        {"a stat missing", SaveMgr::EncodeClassData(missingStat)},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one error list, so both are emptied to keep the counts
        // below per case.
        store.DeleteAll();
        errors.clear();
        SaveMgr::SaveString(SaveMgr::kInventory, c.text);
        GameInfo info;
        info.FirstSetting();
        EXPECT_EQ(info.invenInfo().Balance(), 1000) << "a new inventory";
        EXPECT_EQ(info.invenInfo().data()._arenas.size(), 2u);
        const auto kept = store.KeptAside(SaveMgr::kInventory);
        ASSERT_FALSE(kept.empty());
        // Looks at the newest copy, since copies from earlier cases may still be there; for the
        // same reason the later check compares sizes instead of expecting 1.
        EXPECT_EQ(kept.back().text, c.text);
        // Because the key is removed, the next load finds nothing there and has no damage to
        // report a second time.
        EXPECT_FALSE(SaveMgr::ExistValue(SaveMgr::kInventory));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("inventory"), std::string::npos) << errors[0];

        info.LoadData();
        EXPECT_EQ(errors.size(), 1u) << "reloading does not report it again";
        info.SaveData();
        std::string why;
        // The new inventory must itself pass the checks that refused the old one, or the next
        // start would throw it out again.
        EXPECT_TRUE(game::InvenInfo::Decode(SaveMgr::LoadString(SaveMgr::kInventory), why)) << why;
        EXPECT_EQ(store.KeptAside(SaveMgr::kInventory).size(), kept.size()) << "kept once";
        EXPECT_FALSE(SaveMgr::ExistValue("inventory.damaged")) << "never inside the store";
    }
}

TEST_F(SaveStateTest, EveryOwnerStartsFromDefaultsOnADamagedText) {
    for (std::string_view key : kDataKeys) SaveMgr::SaveString(key, "////");
    SaveMgr::SaveValue("language", 5);  // a plain key of an odd kind is not ours to judge
    GameInfo info;
    info.FirstSetting();
    // One report for each data key and none for the language.
    EXPECT_EQ(errors.size(), 5u);
    for (std::string_view key : kDataKeys) {
        const auto kept = store.KeptAside(key);
        ASSERT_EQ(kept.size(), 1u) << key;
        EXPECT_EQ(kept[0].text, "////") << key;
        EXPECT_FALSE(SaveMgr::ExistValue(key)) << key;
    }
    EXPECT_EQ(info.storeInfo().UsedCharacter(), 1);
    EXPECT_EQ(info.questInfo().data()._list.size(), 6u);
    EXPECT_FALSE(info.accountInfo().data()._guided);
}

TEST_F(SaveStateTest, ADataKeyHoldingANumberIsDamagedTooAndKeepsItsValue) {
    // Written straight to the store as a number, which SaveMgr's text functions would not do. What
    // is kept aside is the number as text.
    store.SetInt(SaveMgr::kStore, 42);
    GameInfo info;
    info.FirstSetting();
    const auto kept = store.KeptAside(SaveMgr::kStore);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "42");
    EXPECT_EQ(info.storeInfo().UsedCharacter(), 1);
}

TEST_F(SaveStateTest, TheGameManagerSavesOnPauseQuitAndSceneChange) {
    game::GameMgr* mgr = game::GameMgr::Instance();
    EXPECT_EQ(store.Count(), 0u);
    // The first save moment: all the keys appear at once, and the away time is recorded along with
    // them.
    world->SendApplicationPause(true);
    EXPECT_EQ(store.Count(), 5u);
    EXPECT_NE(mgr->gameInfo().accountInfo().data()._afkTime.ticks(), 0) << "away time recorded";

    // Changed in memory only, so the stored gem can match below only if the scene change saved it.
    mgr->gameInfo().invenInfo().MutableDataForTest()._gem = 5;
    mgr->MoveScene("GameScene", false);
    EXPECT_TRUE(mgr->gameInfo().invenInfo().data() ==
                *SaveMgr::LoadClassData<game::InvenData>(SaveMgr::kInventory));

    // A value other than the 5 already stored, so the quit save cannot be mistaken for the one
    // before.
    mgr->gameInfo().invenInfo().MutableDataForTest()._gem = 6;
    world->SendApplicationQuit();
    EXPECT_EQ(SaveMgr::LoadClassData<game::InvenData>(SaveMgr::kInventory)->_gem, 6);
    EXPECT_TRUE(game::GameMgr::Quited);
}

TEST_F(SaveStateTest, PlaySavesEveryThirtySeconds) {
    game::GameMgr::Instance();
    // 60 steps count as one second: 29 seconds pass without a save, and the 2 more below cross the
    // 30 second mark once.
    for (int i = 0; i < 29 * 60; ++i) Step();
    EXPECT_EQ(store.Count(), 0u);
    for (int i = 0; i < 2 * 60; ++i) Step();
    EXPECT_EQ(store.Count(), 5u);
    // One second less than the interval, which leaves room for a last second not yet counted.
    EXPECT_GE(SaveMgr::LoadClassData<game::AccountData>(SaveMgr::kAccountData)->_totalPlaySec, 29)
        << "saved with the play time of the moment";
}

TEST_F(SaveStateTest, ABrokenTableLeavesTheSaveAsItWas) {
    {
        // Sets up and saves a good state while the tables are still readable; the block ends its
        // life before the broken ones come in.
        GameInfo info;
        info.FirstSetting();
        info.invenInfo().MutableDataForTest()._gem = 999;
        info.SaveData();
    }
    // The account is the text to watch, because a pause or quit on a working state records a new
    // away time and would change it.
    const std::string saved = SaveMgr::LoadString(SaveMgr::kAccountData);
    store.DeleteKey(SaveMgr::kInventory);  // a new inventory needs the (broken) arena table
    // Must come before NewWorld, so that the new world's manager reads its tables from the broken
    // folder.
    platform::Resources::SetRoot(std::string(DASHLINE_FIXTURES_DIR) + "/state/broken");
    NewWorld();
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_FALSE(mgr->gameInfo().isSetUp());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Json/arena"), std::string::npos) << errors[0];
    // Goes through running, pausing, quitting and shutting down, the moments at which a state that
    // was set up would be saved. None of them may write here.
    for (int i = 0; i < 60; ++i) Step();
    world->SendApplicationPause(true);
    world->SendApplicationQuit();
    world.reset();
    EXPECT_EQ(SaveMgr::LoadString(SaveMgr::kAccountData), saved);
    EXPECT_FALSE(SaveMgr::ExistValue(SaveMgr::kInventory)) << "no defaults written over the save";
}

// Korean is chosen only for a Korean device without the forced English setting; any other device
// gets English, as the Japanese one shows.
TEST_F(SaveStateTest, TheLanguageIsChosenAtStartAndSaved) {
    const struct {
        const char* device;
        bool forcedEng;
        const char* saved;
        const char* guide;  // the caption "tap_guide" shown from then on
    } cases[] = {{"ko_KR", false, "kr", "탭하여 대시"},
                 {"ja_JP", false, "en", "Tap to dash"},
                 {"en_US", false, "en", "Tap to dash"},
                 {"ko_KR", true, "en", "Tap to dash"}};
    assets::RegisterAll();  // the first scene builds its UI root from a template
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.forcedEng ? " forced English" : ""));
        platform::Application::SetSystemLanguage(c.device);
        NewWorld();
        // Set before the scene exists, because the scene makes the choice as soon as it is added:
        // the checks below follow without a single step of the world.
        game::ResourceMgr::Instance()->settingLoader()._forcedEng = c.forcedEng;
        world->CreateObject("PreGameScene")->AddComponent<game::PreGameScene>();
        EXPECT_EQ(SaveMgr::LoadLanguage(), c.saved);
        EXPECT_EQ(game::GameMgr::Instance()->langType(),
                  std::string(c.saved) == "kr" ? game::LangType::Kr : game::LangType::En);
        EXPECT_EQ(game::ResourceMgr::GetCapt("tap_guide"), c.guide);
    }
    // The device language is set for the whole process, so it is put back for the tests that
    // follow.
    platform::Application::SetSystemLanguage("en_US");
}

TEST_F(SaveStateTest, ChoosingALanguageSwitchesTheCaptionsAtOnce) {
    platform::Application::SetSystemLanguage("ko_KR");
    assets::RegisterAll();
    world->CreateObject("PreGameScene")->AddComponent<game::PreGameScene>();
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_EQ(mgr->langType(), game::LangType::Kr);
    ASSERT_EQ(game::ResourceMgr::GetCapt("tap_guide"), "탭하여 대시");
    // Called without adding a scene or stepping the world afterwards, so the captions have to
    // change within the call itself, and so does the saved language.
    mgr->SetLangType(game::LangType::En);  // the language popup, before the scene reloads
    EXPECT_EQ(game::ResourceMgr::GetCapt("tap_guide"), "Tap to dash") << "no restart needed";
    EXPECT_EQ(SaveMgr::LoadLanguage(), "en");
    mgr->SetLangType(game::LangType::Kr);
    // A different caption from the one read before, so the switch back must have reached the whole
    // table and not one remembered text.
    EXPECT_EQ(game::ResourceMgr::GetCapt("unlock"), "새 러너");
    platform::Application::SetSystemLanguage("en_US");
}

}  // namespace
