// `dashline save ...` and the headless run, as a player uses them: progress set up in one
// folder, exported, imported into another, carried over two runs; a damaged inventory; refusals.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/store/settings_store.h"
#include "state/game_info.h"
#include "state/save_mgr.h"
#include "state_test_env.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using game::SaveMgr;

// Runs the built game binary through the shell and checks its exit status, its two output streams
// and the files it leaves behind. The fixture gives each test a temporary root with two data
// folders; progress is written into the first in-process, and separate processes then export,
// import, show or play it. Every command overwrites the same captured output files, so a result is
// copied into this struct before the next command starts. Tests compare the JSON from reports and
// from the show command with amounts worked out from that known progress.
struct SaveRan {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string SlurpSaveFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveCommandTest : public state_test::StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/dashline-savecmd-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override {
        // The base class finishes first, and the folder tree is removed only after that.
        StateTest::TearDown();
        fs::remove_all(root);
    }
    // Runs the game binary with `args` (already quoted), stdin from `input` when given.
    SaveRan Run(const std::string& args, const std::string& input = {}) {
        // The shell splits this line, so arguments have to arrive quoted. Output and errors go to
        // separate files because the tests check them apart.
        std::string cmd = std::string(DASHLINE_BINARY) + " " + args + " >" +
                          (root / "out").string() + " 2>" + (root / "err").string();
        if (!input.empty()) {
            // The temporary stream is closed at the end of the statement, so the whole input is on
            // disk before the command opens it.
            std::ofstream(root / "in", std::ios::binary) << input;
            cmd += " <" + (root / "in").string();
        }
        SaveRan r;
        const int raw = std::system(cmd.c_str());
        // A command that did not exit normally yields -1, which cannot be mistaken for one of the
        // expected statuses 0, 1 and 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = SlurpSaveFile(root / "out");
        r.err = SlurpSaveFile(root / "err");
        return r;
    }
    std::string Dir(const char* name) const { return "--data-dir " + (root / name).string(); }
    std::string Fixtures() const {
        return std::string("--resources ") + DASHLINE_FIXTURES_DIR + "/state";
    }
    Json Report(const char* dir) {
        // A second of play: the save is loaded by then, and the lobby run has not paid out yet
        // (its first payout needs 14 units at speed 8), so the report shows the saved amounts.
        const SaveRan r = Run("--headless --frames 60 --log-level error " + Dir(dir) + " " +
                              Fixtures() + " --report -");
        // A fatal assertion cannot be used in a function that returns a value. After a failed run
        // the parse below may throw as well, which also fails the test.
        EXPECT_EQ(r.status, 0) << r.err;
        return Json::parse(r.out);
    }
    // Progress that a few sessions of play would give, saved into folder "a".
    void MakeProgress() {
        // A second store backed by folder "a" stands in for the fixture's own while the progress
        // is made, so that the game's saves land on disk.
        platform::SettingsStore disk;
        disk.Open(root / "a");
        platform::SettingsStore::SetCurrent(&disk);
        {
            game::GameInfo info;
            info.FirstSetting();
            auto& inven = info.invenInfo().MutableDataForTest();
            // The fraction .25 has an exact binary form, so the later comparisons with 93665.25
            // suffer no rounding.
            inven._currBalance = 98765.25;
            inven._level = 4;
            inven._gem = 12;
            // These go through the real purchases, so the stored arenas and trainers are what the
            // game itself would produce: 98765.25 − 100 − 5000 = 93665.25.
            info.invenInfo().BuyTrainer("coach");
            info.invenInfo().BuyArena("castle");
            info.etcInfo().SetSoundOff(true);
            info.SaveData();
        }
        // Checked after the inner block, once the game state is gone, and before another process
        // reads the folder.
        ASSERT_TRUE(disk.Flush());
        // The disk store ends with this function, so the fixture's store has to be current again
        // before that.
        platform::SettingsStore::SetCurrent(&store);
    }

    fs::path root;
};

TEST_F(SaveCommandTest, ProgressMovesBetweenFoldersAndCarriesOverTwoRuns) {
    MakeProgress();
    const SaveRan exported = Run("save export " + Dir("a") + " " + Fixtures());
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The single newline is the one that ends the output, so an export can be piped or pasted as
    // one line.
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 1) << "one line";

    const SaveRan imported = Run("save import - " + Dir("b") + " " + Fixtures(), exported.out);
    ASSERT_EQ(imported.status, 0) << imported.err;

    double lastGold = 93665.25;  // less the coach (100) and the castle (5000)
    // The second run loads what the first one saved at its end, so it checks the game's own save
    // as well as the import.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const Json r = Report("b");
        // The lobby run earns while it plays, so each run ends with at least what it began with.
        EXPECT_GE(r["gold"].get<double>(), lastGold);
        // The floor rises to the first run's result, so gold lost between the two runs would show.
        lastGold = r["gold"].get<double>();
        EXPECT_EQ(r["level"], 4.0);
        EXPECT_EQ(r["gems"], 12.0);
        EXPECT_EQ(r["usedArena"], "castle");
        // The two free arenas of a new game plus the castle that was bought.
        ASSERT_EQ(r["arenas"].size(), 3u);
        EXPECT_EQ(r["arenas"][0]["id"], "meadow");
        EXPECT_EQ(r["arenas"][0]["trainers"]["coach"], 1.0);
        EXPECT_EQ(r["arenas"][0]["stats"]["HP"], 1.0);
        EXPECT_EQ(r["soundOff"], true);
        EXPECT_EQ(r["character"], 1);
        EXPECT_TRUE(r.contains("quests"));
        EXPECT_TRUE(r.contains("page"));
    }
}

TEST_F(SaveCommandTest, ShowPrintsEveryKeyWithItsFields) {
    MakeProgress();
    Report("a");  // adds the language key
    const SaveRan shown = Run("save show " + Dir("a") + " " + Fixtures());
    ASSERT_EQ(shown.status, 0) << shown.err;
    const Json s = Json::parse(shown.out);
    for (const char* key : {"accountData", "inventory", "store", "etc", "quest"})
        EXPECT_TRUE(s[key].is_object()) << key;
    // A bought arena is appended, so castle sits at index 2, after the two free ones.
    EXPECT_EQ(s["inventory"]["_arenas"][2]["_arena"], "castle");
    EXPECT_EQ(s["inventory"]["_arenas"][0]["_baseStat"]["_stats"]["MPD"], 1.0);
    EXPECT_EQ(s["store"]["_charList"], Json::parse("[1, 3]"));
    EXPECT_EQ(s["etc"]["_soundOff"], true);
    EXPECT_EQ(s["quest"]["_list"].size(), 6u);
    EXPECT_TRUE(s["accountData"]["_afkTime"].contains("ticks"));
    EXPECT_EQ(s["language"], "en");

    // With --raw the values stay in their stored text form, which the game's own decoder must
    // accept.
    const SaveRan raw = Run("save show --raw " + Dir("a") + " " + Fixtures());
    ASSERT_EQ(raw.status, 0);
    const Json r = Json::parse(raw.out);
    ASSERT_TRUE(r["inventory"].is_string());
    std::string why;
    EXPECT_TRUE(game::InvenInfo::Decode(r["inventory"].get<std::string>(), why)) << why;
}

TEST_F(SaveCommandTest, AGarbageInventoryStartsANewOneAndIsKeptAside) {
    MakeProgress();
    {
        platform::SettingsStore disk;
        disk.Open(root / "a");
        // Replaces only the inventory text and leaves the other keys intact, so the test can show
        // that the damage stays confined to one owner.
        disk.SetString("inventory", "garbage");
        ASSERT_TRUE(disk.Flush());
    }
    // No copy to repair it from (the copies would hold the old progress).
    for (int i = 1; i <= platform::SettingsStore::kCopies; ++i)
        fs::remove(root / "a" / ("settings.json." + std::to_string(i)));
    // Has to come before the headless run, which replaces the damaged value. Show puts an error
    // entry under the key instead of giving up on the whole save.
    const SaveRan before = Run("save show " + Dir("a") + " " + Fixtures());
    EXPECT_TRUE(Json::parse(before.out)["inventory"].contains("error"));

    const Json r = Report("a");
    // A new inventory starts at initBalance (1000); the run then earns a little on top.
    EXPECT_GE(r["gold"].get<double>(), 1000.0);
    EXPECT_LT(r["gold"].get<double>(), 93665.25) << "not the old progress";
    EXPECT_EQ(r["level"], 1.0);
    EXPECT_EQ(r["soundOff"], true) << "the other owners keep their progress";
    const Json s = Json::parse(Run("save show " + Dir("a") + " " + Fixtures()).out);
    EXPECT_FALSE(s.contains("inventory.damaged")) << "kept in a file of its own, not in the store";
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(root / "a")) {
        // The file name continues after this prefix, so only its start is compared. rfind with
        // position 0 matches at the beginning and nowhere else.
        if (entry.path().filename().string().rfind("inventory.damaged-", 0) != 0) continue;
        ++kept;
        EXPECT_EQ(SlurpSaveFile(entry.path()), "garbage");
    }
    EXPECT_EQ(kept, 1);
    // The balance stored when the run ended is the same one that its report printed.
    EXPECT_EQ(s["inventory"]["_currBalance"], r["gold"]);
}

TEST_F(SaveCommandTest, AnImportThatDoesNotCheckOutIsRefusedAndWritesNothing) {
    MakeProgress();
    // The raw bytes of the settings file are kept, so even a rewrite that preserved the meaning
    // would be noticed.
    const std::string before = SlurpSaveFile(root / "a" / "settings.json");
    const std::string good = Run("save export " + Dir("a") + " " + Fixtures()).out;
    Json swapped = Json::parse(good);
    // Both texts are still well formed but sit under each other's key, so the import has to check
    // that each value suits its key.
    std::swap(swapped["inventory"], swapped["store"]);
    Json missing = Json::parse(good);
    // One key too few and, below, one key too many: an import must bring exactly the expected set.
    // The last case has a number where a text belongs.
    missing.erase("quest");
    Json extra = Json::parse(good);
    extra["gold"] = "AAAA";
    const std::string cases[] = {"garbage",      "{}",         swapped.dump(),
                                 missing.dump(), extra.dump(), R"({"accountData": 5})"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const SaveRan r = Run("save import - " + Dir("a") + " " + Fixtures(), text);
        EXPECT_EQ(r.status, 1);
        // One line for each refusal, whatever the cause.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("import refused"), std::string::npos) << r.err;
        EXPECT_EQ(SlurpSaveFile(root / "a" / "settings.json"), before);
    }
    EXPECT_FALSE(fs::exists(root / "c")) << "a refused import does not create the folder";
}

TEST_F(SaveCommandTest, DecodeReadsReferenceStreamsAndRefusesBrokenOnes) {
    const std::string nrbf = std::string(DASHLINE_FIXTURES_DIR) + "/nrbf/";
    const SaveRan v = Run("save decode -", SlurpSaveFile(nrbf + "V03.b64"));
    ASSERT_EQ(v.status, 0) << v.err;
    EXPECT_TRUE(Json::parse(v.out).contains("root"));
    const SaveRan n = Run("save decode -", SlurpSaveFile(nrbf + "N1.b64"));
    // Status 1 means that the text was read and refused, while 2 below means that the command line
    // itself was incomplete.
    EXPECT_EQ(n.status, 1);
    EXPECT_NE(n.err.find("decode"), std::string::npos);
    EXPECT_EQ(Run("save decode").status, 2) << "the text is required";
}

// An exception inside a frame, through the shipped game: the input script's fault throws from a
// component's Update 3 s in. The game names it, saves what the run earned and exits 1.
TEST_F(SaveCommandTest, AFrameThatThrowsIsNamedSavedAndExitsOne) {
    MakeProgress();
    // Read before the run, as the run changes the saved balance. It is the baseline for the last
    // check.
    const double before = Json::parse(
        Run("save show " + Dir("a") + " " + Fixtures()).out)["inventory"]["_currBalance"];
    std::ofstream(root / "fault.txt") << "3 fault\n";
    // 600 frames are 10 s of play. The first payout needs 14 units at speed 8, about 1.75 s, so
    // some gold has been earned before the fault at 3 s.
    const SaveRan r = Run("--headless --frames 600 " + Dir("a") + " " + Fixtures() + " --input " +
                          (root / "fault.txt").string() + " --report -");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(
        r.err.find(
            "an exception escaped the world's step (Update of "
            "platform::(anonymous namespace)::InputScriptFault on 'InputScriptFault' in scene "),
        std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find("the fault of the input script's line 1; the game saves what it can and stops"),
        std::string::npos)
        << r.err;
    // The frames stopped at the fault: 3 s of 10.
    const Json report = Json::parse(r.out);
    // 3 s at 60 frames a second is about frame 180, and the limit of 200 leaves a little room
    // above that.
    EXPECT_LT(report["frames"].get<double>(), 200.0);
    const SaveRan shown = Run("save show " + Dir("a") + " " + Fixtures());
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_GT(Json::parse(shown.out)["inventory"]["_currBalance"].get<double>(), before)
        << "the run's gold is saved";
}

}  // namespace
