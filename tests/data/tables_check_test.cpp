/*
 * Runs the table check over the shipped JSON tables and over temporary copies with a planted
 * change, and compares its return value and its printed lines. A Plant names the table, the edit
 * and the line expected for it. The PlantedFault fixture copies the tables to a temporary folder,
 * Edit() rewrites one of them there, and a ScopedRoot then directs the check at the copy. Problems
 * must give status 1 and "fail" lines, while warnings must leave the status at 0 and show up in
 * the summary. Edits have to be written before Run() is called, since the check reads the files.
 */
#include "data/tables_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "platform/json/json.h"

namespace fs = std::filesystem;

namespace {

using platform::JsonValue;

// DASHLINE_SOURCE_DIR is a macro supplied by the build, so the tests find the shipped tables
// whatever the working directory is.
const fs::path kShipped = fs::path(DASHLINE_SOURCE_DIR) / "resources";

// Keeps the lines that begin with the prefix, in output order. Giving rfind a start position of 0
// limits the search to the start of the line, so "ok " in the middle of a message does not match.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// The shipped level table's last row moved two ids on: the one line that names it.
const std::string& MovedLastLevelLine() {
    // The text is built on the first call and then lives until the program ends. That matters
    // because a Plant keeps a bare pointer to it. The row count is read from the file, so adding
    // levels needs no change here: with 10 rows the moved record is '11' and the expected id is
    // '10'.
    static const std::string line = [] {
        std::ifstream in(kShipped / "Json" / "level.json");
        std::stringstream ss;
        ss << in.rdbuf();
        const size_t n = platform::Json::Parse(ss.str())["level"].size();
        return "fail level: Json/level: record '" + std::to_string(n + 1) +
               "': level ids must run 1, 2, 3, ... in order; expected '" + std::to_string(n) + "'";
    }();
    return line;
}

TEST(TablesCheck, ShippedTablesAreComplete) {
    data_test::ScopedRoot root(kShipped);
    std::ostringstream out;
    // Run() writes its report to the stream it is given, and the tests read everything from there.
    // The report is attached to the expectations so that a failure shows which table was at fault.
    const int status = game::TablesCheck::Run(out);
    EXPECT_EQ(status, 0) << out.str();
    // This count and the 26 setting keys below are fixed numbers: a change in how many tables or
    // keys the check reports has to be matched here.
    EXPECT_EQ(Lines(out.str(), "ok ").size(), 20u) << out.str();
    EXPECT_TRUE(Lines(out.str(), "fail ").empty()) << out.str();
    EXPECT_NE(out.str().find("ok setting (26 keys)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tables: all good\n"), std::string::npos) << out.str();
}

// One fault planted in a copy of the shipped tables gives exactly its one line.
struct Plant {
    // Serves twice in Edit(): as the file name without its extension, and as the top-level key
    // inside that file which holds the table.
    const char* table;
    std::function<void(JsonValue&)> edit;  // receives the table value
    // Not owned. The text must outlive the test registration, which holds for string literals and
    // for the static string behind MovedLastLevelLine().
    const char* line;
};

// Gives a test its own copy of the tables, so edits do not touch the shipped files or another
// test. The TEST_F tests on this fixture have no parameter: they build their own Plant and must
// not call GetParam().
class PlantedFault : public testing::TestWithParam<Plant> {
  protected:
    void SetUp() override {
        // A random number in the name keeps tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("dashline_tables_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        fs::copy(kShipped / "Json", dir_ / "Json");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reads a table file, applies the edit in memory and writes the document back over the same
    // file. It starts from the file as it stands, so repeated calls within one test add up.
    void Edit(const Plant& p) {
        const fs::path file = dir_ / "Json" / (std::string(p.table) + ".json");
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        JsonValue doc = platform::Json::Parse(ss.str());
        // The edit receives a reference into doc, so its changes are part of what is dumped next.
        p.edit(doc[p.table]);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the check opens it.
        std::ofstream(file) << doc.dump(1);
    }

    fs::path dir_;
};

TEST_P(PlantedFault, IsReportedOnceAndFailsTheCheck) {
    Edit(GetParam());
    data_test::ScopedRoot root(dir_);
    std::ostringstream out;
    EXPECT_EQ(game::TablesCheck::Run(out), 1);
    // Comparing the full list, not searching for the line, also catches a fault that sets off
    // follow-on messages or is reported twice.
    EXPECT_EQ(Lines(out.str(), "fail "), std::vector<std::string>{GetParam().line}) << out.str();
    EXPECT_NE(out.str().find("tables: 1 problem\n"), std::string::npos);
}

// A value of the wrong kind under a lenient reader loads (as its default) with the
// "!! Invalid Cast" log line; the check names the table and key behind it as a warning that the
// summary counts, and does not fail.
TEST_F(PlantedFault, AWrongKindUnderALenientReaderIsAWarningNamingTableAndKey) {
    // Level 3 gets text where a number belongs. Edit() uses just the table name and the function;
    // the expected line is written out below instead of being taken from the Plant.
    Edit(Plant{"level", [](JsonValue& t) { t["3"]["minExp"] = "ninety"; }, ""});
    data_test::ScopedRoot root(dir_);
    std::ostringstream out;
    EXPECT_EQ(game::TablesCheck::Run(out), 0) << out.str();
    EXPECT_EQ(
        Lines(out.str(), "warn "),
        std::vector<std::string>{"warn level: Json/level: key 'minExp': value ninety is String "
                                 "where the reader takes another kind; read as its default"})
        << out.str();
    EXPECT_TRUE(Lines(out.str(), "fail ").empty()) << out.str();
    EXPECT_NE(out.str().find("tables: all good, 1 warning\n"), std::string::npos) << out.str();
}

// The level table's end against what the game asks past it (the first level's experience x
// level^1.3): a last row above it is the cliff where every payout becomes a level-up.
TEST_F(PlantedFault, ALastLevelNeedingMoreThanTheLevelAfterItIsAWarning) {
    // One pair of values for the ends of the table, and whether the check should warn about them.
    struct Case {
        double firstMaxExp, lastMaxExp;
        bool warned;
    };
    // The middle case stays quiet because the first level's value is large too. If the level after
    // the last were 10, 10^1.3 is about 20: a first value of 90 then asks for about 1,800, far
    // below 1.986e9 or 1e12, while 1e6 asks for about 2e7, well above the last row's 2e6.
    for (const Case& k : {Case{90, 1.986e9, true}, Case{1e6, 2e6, false}, Case{90, 1e12, true}}) {
        int rows = 0;
        // The three cases edit the same copy one after another. That works because each sets both
        // values again, leaving nothing over from the case before.
        Edit(Plant{"level",
                   [&](JsonValue& t) {
                       // Level ids run from 1 without gaps, so the row count is also the id of the
                       // last row. It is kept outside the lambda because the expected message
                       // names the level after it.
                       rows = static_cast<int>(t.size());
                       t["1"]["maxExp"] = k.firstMaxExp;
                       t[std::to_string(rows)]["maxExp"] = k.lastMaxExp;
                   },
                   ""});
        data_test::ScopedRoot root(dir_);
        std::ostringstream out;
        EXPECT_EQ(game::TablesCheck::Run(out), 0) << out.str();
        // The prefix reaches into the message so that just this warning is counted; other warnings
        // in the report do not affect the result.
        const std::vector<std::string> warns =
            Lines(out.str(), "warn level: Json/level: key 'maxExp': the last level");
        EXPECT_EQ(warns.size(), k.warned ? 1u : 0u) << out.str();
        // A missing warning has already been reported by the count above, which does not stop the
        // test, so the emptiness check prevents reading an element that does not exist.
        if (k.warned && !warns.empty()) {
            EXPECT_NE(warns[0].find("that level " + std::to_string(rows + 1) + " after it needs"),
                      std::string::npos)
                << warns[0];
        }
    }
}

// Faults in structure and references: a wrong literal kind, ids that name no record, lists of the
// wrong length or order, duplicate indexes, and a new game that would own nothing. Some edits
// break a rule across fields. With rankDecFactor at 0.3, for instance, four racers already give
// 1.2, which is above 1. The first argument goes into the test names and keeps them apart from the
// second set on the same fixture.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    testing::Values(
        Plant{"setting", [](JsonValue& t) { t["initBalance"] = 100; },
              "fail setting: Json/setting: key 'initBalance': expected a double literal (with a "
              "point), found Int32 100"},
        Plant{"arena", [](JsonValue& t) { t["meadow"]["baseStat"] = "bs_nowhere"; },
              "fail arena: Json/arena: record 'meadow', key 'baseStat': no base-stat record "
              "'bs_nowhere'"},
        Plant{"arena", [](JsonValue& t) { t["harbor"]["unlockRace"] = "derby"; },
              "fail arena: Json/arena: record 'harbor', key 'unlockRace': no race record 'derby'"},
        Plant{"arena", [](JsonValue& t) { t["meadow"]["tracks"] = "meadow_sunset,meadow_night"; },
              "fail arena: Json/arena: record 'meadow', key 'tracks': the first track "
              "'meadow_sunset' opens only at level 4, not at level 1"},
        Plant{"arena",
              [](JsonValue& t) { t["meadow"]["tracks"] = "meadow_day,meadow_night,meadow_sunset"; },
              "fail arena: Json/arena: record 'meadow', key 'tracks': tracks are not in ascending "
              "order of minLv at 'meadow_sunset'"},
        Plant{"arena", [](JsonValue& t) { t["canyon"]["trainers"] = "trainer_rio,trainer_bob"; },
              "fail arena: Json/arena: record 'canyon', key 'trainers': no trainer record "
              "'trainer_bob'"},
        Plant{"arena", [](JsonValue& t) { t["meadow"]["unlockCost"] = 10; },
              "fail arena: Json/arena: key 'unlockCost': no arena is free (unlockCost and unlockLv "
              "both 0 or less): a new game owns none"},
        Plant{"base-stat",
              [](JsonValue& t) { t["bs_harbor"]["costMultiplier"] = "2.5,2.7,2.6,2.4"; },
              "fail base-stat: Json/base-stat: record 'bs_harbor', key 'costMultiplier': has 4 "
              "entries, one per stat (5) expected"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_otto"]["costdowns"] = "2"; },
              "fail trainer: Json/trainer: record 'trainer_otto', key 'costdowns': 2 recognised "
              "cost-down stats but 1 values"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_mia"]["category"] = 2; },
              "fail trainer: Json/trainer: record 'trainer_mia', key 'category': tab 2 does not "
              "exist (0 or 1)"},
        Plant{"level",
              [](JsonValue& t) {
                  // Ids are text keys, so the row count n turned into a string is the key of the
                  // last row.
                  const std::string id = std::to_string(t.size());
                  // The row is copied, not referenced, because erasing its key on the next line
                  // would leave a reference dangling.
                  JsonValue last = t[id];
                  t.erase(id);
                  // After the erase the size is n - 1, so adding 2 gives n + 1 and leaves a gap at
                  // n. With 10 rows, '10' goes away and '11' appears, which matches
                  // MovedLastLevelLine().
                  t[std::to_string(t.size() + 2)] = last;
              },
              MovedLastLevelLine().c_str()},
        Plant{"level", [](JsonValue& t) { t["9"]["lockContents"] = "skins"; },
              "fail level: Json/level: record '9', key 'lockContents': unknown content 'skins'"},
        Plant{"level", [](JsonValue& t) { t["3"]["lockContents"] = "race"; },
              "fail level: Json/level: record '3', key 'unlockRace': unlocks racing but still "
              "locks 'race'"},
        Plant{"race", [](JsonValue& t) { t["meadow_cup"]["rankDecFactor"] = 0.3; },
              "fail race: Json/race: record 'meadow_cup', key 'rankDecFactor': rankDecFactor x "
              "racer count is above 1: the last place would lose gems"},
        Plant{"race", [](JsonValue& t) { t["harbor_dash"]["racers"] = "racer_tara,racer_nobody"; },
              "fail race: Json/race: record 'harbor_dash', key 'racers': no racer record "
              "'racer_nobody'"},
        Plant{
            "character", [](JsonValue& t) { t["runner_jay"]["cost"] = 5; },
            "fail character: Json/character: key 'cost': no character is free (cost 0 or less): a "
            "new game owns none"},
        Plant{"character", [](JsonValue& t) { t["runner_milo"]["index"] = 2; },
              "fail character: Json/character: record 'runner_milo', key 'index': index 2 is "
              "used by an earlier record"},
        Plant{"quest", [](JsonValue& t) { t["quest_ads_10"]["index"] = 1; },
              "fail quest: Json/quest: record 'quest_ads_10', key 'index': index 1 is used by an "
              "earlier record"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_leo"]["costMultiplier"] = nullptr; },
              "fail trainer: Json/trainer: record 'trainer_leo', key 'costMultiplier': null where "
              "a number is expected"}));

// Values that load but would make a formula of the economy infinite, NaN or of the wrong sign:
// the save written from them is one the game's own reader refuses.
INSTANTIATE_TEST_SUITE_P(
    Values, PlantedFault,
    testing::Values(
        Plant{"setting", [](JsonValue& t) { t["moneyConst"] = 1e308; },
              "fail setting: Json/setting: key 'moneyConst': 1e+308 is beyond 1e+30"},
        Plant{"setting", [](JsonValue& t) { t["moneyConst"] = -1.0; },
              "fail setting: Json/setting: key 'moneyConst': -1 is negative"},
        Plant{"setting", [](JsonValue& t) { t["maxSpeed"] = 0.0; },
              "fail setting: Json/setting: key 'maxSpeed': 0 must be above 0"},
        Plant{"setting", [](JsonValue& t) { t["commonRpConst"] = 0.0; },
              "fail setting: Json/setting: key 'commonRpConst': 0 must be above 0"},
        Plant{"setting", [](JsonValue& t) { t["raceStartCount"] = -3; },
              "fail setting: Json/setting: key 'raceStartCount': -3 is negative"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_mia"]["benefitMultiplier"] = 1e308; },
              "fail trainer: Json/trainer: record 'trainer_mia', key 'benefitMultiplier': 1e+308 "
              "is beyond 1e+30"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_mia"]["buyCost"] = -300; },
              "fail trainer: Json/trainer: record 'trainer_mia', key 'buyCost': -300 is negative"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_leo"]["costMultiplier"] = 0; },
              "fail trainer: Json/trainer: record 'trainer_leo', key 'costMultiplier': 0 must be "
              "above 0"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_leo"]["costMultiplier"] = 400; },
              "fail trainer: Json/trainer: record 'trainer_leo', key 'costMultiplier': 400 is "
              "beyond 10"},
        Plant{"base-stat",
              [](JsonValue& t) { t["bs_meadow"]["benefitMultipliers"] = "1,0.25,-1,0.2,0.25"; },
              "fail base-stat: Json/base-stat: record 'bs_meadow', key 'benefitMultipliers': -1 "
              "is negative"},
        Plant{"base-stat", [](JsonValue& t) { t["bs_meadow"]["baseCost"] = "15,40,-45,35,35"; },
              "fail base-stat: Json/base-stat: record 'bs_meadow', key 'baseCost': -45 is "
              "negative"},
        Plant{"base-stat", [](JsonValue& t) { t["bs_meadow"]["racePrice"] = -40; },
              "fail base-stat: Json/base-stat: record 'bs_meadow', key 'racePrice': -40 is "
              "negative"},
        Plant{"arena", [](JsonValue& t) { t["harbor"]["unlockCost"] = -5000; },
              "fail arena: Json/arena: record 'harbor', key 'unlockCost': a negative price would "
              "pay the buyer"},
        Plant{"level", [](JsonValue& t) { t["3"]["maxExp"] = 100; },
              "fail level: Json/level: record '3', key 'maxExp': maxExp is below minExp"},
        Plant{"level", [](JsonValue& t) { t["1"]["maxExp"] = 0; },
              "fail level: Json/level: record '1', key 'maxExp': 0 must be above 0"},
        Plant{"race", [](JsonValue& t) { t["meadow_cup"]["distanceSec"] = 0; },
              "fail race: Json/race: record 'meadow_cup', key 'distanceSec': 0 must be above 0"},
        Plant{"racer", [](JsonValue& t) { t["racer_pip"]["vOp"] = -100; },
              "fail racer: Json/racer: record 'racer_pip', key 'vOp': a speed offset of -100 % or "
              "less never reaches the line"}));

// What the game plays around (an empty caption, a silent sound, a quest that never moves) is a
// warning, in the check as at start-up: the check passes.
class PlantedWarning : public PlantedFault {};

// Runs on a derived fixture so that it forms a suite of its own. A second TEST_P on PlantedFault
// would be run with the fault plants too, and those must fail the check. Setup, cleanup and Edit()
// are inherited.
TEST_P(PlantedWarning, IsReportedOnceAndPasses) {
    Edit(GetParam());
    data_test::ScopedRoot root(dir_);
    std::ostringstream out;
    EXPECT_EQ(game::TablesCheck::Run(out), 0) << out.str();
    // The whole list of warnings is compared, so a second warning caused by the same edit would
    // fail the test even though the status stays 0.
    EXPECT_EQ(Lines(out.str(), "warn "), std::vector<std::string>{GetParam().line}) << out.str();
    EXPECT_TRUE(Lines(out.str(), "fail ").empty()) << out.str();
    EXPECT_NE(out.str().find("tables: all good, 1 warning\n"), std::string::npos);
}

// In the last case the edited table and the reported one differ: a caption added to caption-en
// alone is reported against caption-kr, which now lacks that key. The caption tables are therefore
// compared with each other, and a new caption needs an entry in both. The other cases are reported
// against the table that was edited.
INSTANTIATE_TEST_SUITE_P(
    Warnings, PlantedWarning,
    testing::Values(
        Plant{"quest", [](JsonValue& t) { t["quest_ads_10"]["conditionType"] = "ads"; },
              "warn quest: Json/quest: record 'quest_ads_10', key 'conditionType': unknown "
              "condition: never progresses"},
        Plant{"sound", [](JsonValue& t) { t.erase("slide"); },
              "warn sound: Json/sound: key 'slide': missing sound"},
        Plant{"caption-kr", [](JsonValue& t) { t.erase("employ"); },
              "warn caption-kr: Json/caption-kr: key 'employ': missing caption (shown by the "
              "game)"},
        Plant{"caption-en", [](JsonValue& t) { t.erase("arena_canyon"); },
              "warn caption-en: Json/caption-en: key 'arena_canyon': missing caption (name of "
              "arena 'canyon')"},
        Plant{"caption-en", [](JsonValue& t) { t["extra_text"] = "Only in English"; },
              "warn caption-kr: Json/caption-kr: key 'extra_text': missing caption (present in "
              "caption-en)"}));

}  // namespace
