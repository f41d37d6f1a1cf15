/*
 * Checks the static save functions against a real settings store kept in a temporary folder. The
 * functions work on whichever store was last made current, so the fixture opens one, makes it
 * current and detaches it again after each test. The tests write through one side and often read
 * through the other, which ties down the key names and value kinds as well as the values. They
 * also watch the store's dirty mark to tell a real change from a call that leaves everything as it
 * was.
 */
#include "state/save_mgr.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;
using game::SaveMgr;
using platform::SettingsStore;

class SaveMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dashline-savemgr-XXXXXX";
        // mkdtemp writes the real name over the X's, so pattern has to be a writable array and is
        // the folder's path only after this call.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        store_.Open(dir_);
        SettingsStore::SetCurrent(&store_);
    }
    void TearDown() override {
        // Saved now, or the store's destructor would write them after the folder is gone.
        store_.Flush();
        // store_ dies with the fixture, so the current pointer must not outlive it.
        SettingsStore::SetCurrent(nullptr);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    SettingsStore store_;
};

TEST_F(SaveMgrTest, AnEmptyStoreGivesTheDefaults) {
    EXPECT_EQ(SaveMgr::LoadBgmVolume(), 1.0f);
    EXPECT_EQ(SaveMgr::LoadSeVolume(), 1.0f);
    for (std::string_view key : {SaveMgr::kAccountData, SaveMgr::kInventory, SaveMgr::kStore,
                                 SaveMgr::kEtc, SaveMgr::kQuest}) {
        EXPECT_FALSE(SaveMgr::ExistValue(key)) << key;
        EXPECT_EQ(SaveMgr::LoadString(key), "") << key;
    }
    EXPECT_EQ(SaveMgr::LoadValue("count"), 0);
    EXPECT_FALSE(SaveMgr::ExistLanguage());
    EXPECT_EQ(SaveMgr::LoadLanguage(), "");
    EXPECT_FALSE(store_.dirty()) << "reading writes nothing";
}

TEST_F(SaveMgrTest, VolumesAreSeparateFloatsUnderTheirKeys) {
    SaveMgr::SaveBgmVolume(0.25f);
    EXPECT_EQ(SaveMgr::LoadBgmVolume(), 0.25f);
    EXPECT_EQ(SaveMgr::LoadSeVolume(), 1.0f);
    SaveMgr::SaveSeVolume(0.0f);
    EXPECT_EQ(SaveMgr::LoadSeVolume(), 0.0f) << "a muted volume is not taken for absent";
    EXPECT_EQ(store_.GetFloat("bgm_volume"), 0.25f);
    EXPECT_EQ(store_.GetFloat("se_volume"), 0.0f);
}

TEST_F(SaveMgrTest, DeleteValueOnAnAbsentKeyChangesNothing) {
    SaveMgr::SaveValue("kept", 3);
    // Clears the dirty mark that saving "kept" left behind; from here on a dirty store can only
    // come from the delete.
    ASSERT_TRUE(store_.Flush());
    SaveMgr::DeleteValue("absent");
    EXPECT_FALSE(store_.dirty());
    EXPECT_EQ(SaveMgr::LoadValue("kept"), 3);
    SaveMgr::DeleteValue("kept");
    EXPECT_FALSE(SaveMgr::ExistValue("kept"));
    EXPECT_EQ(SaveMgr::LoadValue("kept"), 0);
}

// The stored value is 0, which is also what LoadValue gives for an absent key, so only the
// presence of the key carries the mark.
TEST_F(SaveMgrTest, ExcelCheckingIsAZeroMarker) {
    EXPECT_FALSE(SaveMgr::ExistExcelChecking("arena"));
    SaveMgr::SaveExcelChecking("arena");
    EXPECT_TRUE(SaveMgr::ExistExcelChecking("arena"));
    EXPECT_TRUE(SaveMgr::ExistValue("arena"));
    EXPECT_EQ(SaveMgr::LoadValue("arena"), 0);
    SaveMgr::DeleteExcelChecking("arena");
    EXPECT_FALSE(SaveMgr::ExistExcelChecking("arena"));
}

TEST_F(SaveMgrTest, ProgressSurvivesARestartUnderTheSavedKeyNames) {
    SaveMgr::SaveString(SaveMgr::kInventory, "AAEAAAD/////AQAAAAAAAAA=");
    SaveMgr::SaveString(SaveMgr::kAccountData, "AAEAAAD/////");
    SaveMgr::SaveLanguage("kr");
    SaveMgr::SaveBgmVolume(0.5f);
    SaveMgr::SaveValue("plays", -7);
    ASSERT_TRUE(store_.Flush());

    // A second store on the same folder stands in for the next start. It can only see what was
    // flushed above, since store_ is still open and keeps its own copy.
    SettingsStore reopened;
    ASSERT_EQ(reopened.Open(dir_), SettingsStore::OpenResult::Loaded);
    SettingsStore::SetCurrent(&reopened);
    EXPECT_EQ(SaveMgr::LoadString(SaveMgr::kInventory), "AAEAAAD/////AQAAAAAAAAA=");
    EXPECT_EQ(reopened.GetString("accountData"), "AAEAAAD/////");
    EXPECT_EQ(reopened.GetString("language"), "kr");
    EXPECT_TRUE(SaveMgr::ExistLanguage());
    EXPECT_EQ(SaveMgr::LoadLanguage(), "kr");
    EXPECT_EQ(reopened.GetFloat("bgm_volume"), 0.5f);
    EXPECT_EQ(SaveMgr::LoadValue("plays"), -7);

    // The same text saved again is no change, so nothing is written.
    SaveMgr::SaveString(SaveMgr::kInventory, "AAEAAAD/////AQAAAAAAAAA=");
    EXPECT_FALSE(reopened.dirty());

    SaveMgr::DeleteAll();
    EXPECT_EQ(reopened.Count(), 0u);
    EXPECT_EQ(SaveMgr::LoadBgmVolume(), 1.0f);
    // reopened is destroyed at the end of this body, before TearDown, so the current pointer goes
    // back to the fixture's store first.
    SettingsStore::SetCurrent(&store_);
}

}  // namespace
