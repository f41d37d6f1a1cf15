/*
 * Runs the table check on the shipped tables, then on temporary copies with a single fault
 * planted, and compares the report line by line. Run reads from the current resource root, writes
 * lines that begin with ok, warn or fail and a closing summary, and returns 0 without failures or
 * 1 with one. For a planted fault the order is fixed: copy the tables, edit one, point the root at
 * the copy, then run. The expected lines quote ids and values of the shipped tables, so changing
 * those tables can mean changing the cases here.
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

// Built from the source directory, so the tables under test do not depend on where the program is
// started.
const fs::path kShipped = fs::path(DASHLINE_SOURCE_DIR) / "resources";

// Picks the lines that start with the prefix. Searching backwards from position 0 can match only
// at the start, so "ok " in the middle of a line does not count. The line break is stripped, which
// is why the expected texts end without one.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST(TablesCheck, ShippedTablesAreComplete) {
    data_test::ScopedRoot root(kShipped);
    std::ostringstream out;
    const int status = game::TablesCheck::Run(out);
    EXPECT_EQ(status, 0) << out.str();
    // One line per good table. A table the check stopped visiting would give no failure and show
    // only in this count, which also has to follow when a table is added.
    EXPECT_EQ(Lines(out.str(), "ok ").size(), 20u) << out.str();
    EXPECT_TRUE(Lines(out.str(), "fail ").empty()) << out.str();
    EXPECT_NE(out.str().find("ok setting (26 keys)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tables: all good\n"), std::string::npos) << out.str();
}

// One fault planted in a copy of the shipped tables gives exactly its one line.
struct Plant {
    // Names both the file and the member inside it: "arena" means Json/arena.json and its
    // top-level key "arena".
    const char* table;
    std::function<void(JsonValue&)> edit;  // receives the table value
    // The complete line, not a part of it. The table it names can differ from the edited one: a
    // text added only to caption-en is reported against caption-kr, where it is missing.
    const char* line;
};

// Every test works in its own copy of the Json folder, so the edits never reach the shipped files
// or another case.
class PlantedFault : public testing::TestWithParam<Plant> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dashline_tables_" + std::to_string(std::random_device{}()));
        // The parent has to exist first, since copying a directory creates only the last folder of
        // the target path.
        fs::create_directories(dir_);
        fs::copy(kShipped / "Json", dir_ / "Json");
    }
    // Runs after a failed assertion too, so failing cases do not leave folders behind.
    void TearDown() override { fs::remove_all(dir_); }

    // Parses the whole table file, lets the case change it in memory and writes it back over the
    // copy.
    void Edit(const Plant& p) {
        const fs::path file = dir_ / "Json" / (std::string(p.table) + ".json");
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        JsonValue doc = platform::Json::Parse(ss.str());
        // The edit gets a reference into doc, so its changes are part of what is dumped below.
        p.edit(doc[p.table]);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the check reads it. The dump has to keep record order and the point in doubles;
        // otherwise level order or a strict setting would add failures nobody planted.
        std::ofstream(file) << doc.dump(1);
    }

    fs::path dir_;
};

// The full list of fail lines must equal the one expected line, so a fault that sets off further
// messages fails the case just as a missed one does.
TEST_P(PlantedFault, IsReportedOnceAndFailsTheCheck) {
    Edit(GetParam());
    data_test::ScopedRoot root(dir_);
    std::ostringstream out;
    EXPECT_EQ(game::TablesCheck::Run(out), 1);
    EXPECT_EQ(Lines(out.str(), "fail "), std::vector<std::string>{GetParam().line}) << out.str();
    EXPECT_NE(out.str().find("tables: 1 problem\n"), std::string::npos);
}

// A value of the wrong kind under a lenient reader loads (as its default) with the
// "!! Invalid Cast" log line; the check names the table and key behind it as a warning that the
// summary counts, and does not fail.
TEST_F(PlantedFault, AWrongKindUnderALenientReaderIsAWarningNamingTableAndKey) {
    // TEST_F supplies no parameter, so the case builds its own Plant and GetParam must not be
    // called here. Its line stays empty because the expected text is compared below.
    Edit(Plant{"level", [](JsonValue& t) { t["3"]["maxExp"] = "ninety"; }, ""});
    data_test::ScopedRoot root(dir_);
    std::ostringstream out;
    EXPECT_EQ(game::TablesCheck::Run(out), 0) << out.str();
    EXPECT_EQ(Lines(out.str(), "warn "),
              std::vector<std::string>{"warn level: Json/level: key 'maxExp': value ninety is String "
                                       "where the reader takes another kind; read as its default"})
        << out.str();
    EXPECT_TRUE(Lines(out.str(), "fail ").empty()) << out.str();
    EXPECT_NE(out.str().find("tables: all good, 1 warning\n"), std::string::npos) << out.str();
}

// Each edit breaks one rule and leaves the others whole. meadow_sunset opens at level 4 and
// meadow_night later, so putting sunset first breaks only the rule for the first track, while day,
// night, sunset breaks only the ascending order. A rankDecFactor of 0.3 goes above 1 from four
// racers on: 4 x 0.3 is 1.2, 3 x 0.3 only 0.9.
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
        Plant{"base-stat", [](JsonValue& t) { t["bs_harbor"]["costMultiplier"] = "2.5,2.7,2.6,2.4"; },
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
                  // Kept as a value of its own, because the entry is erased before it is put back.
                  // Level 50 returns as 52 behind 49, so the first id found missing is 50, which
                  // is the one the message expects.
                  JsonValue last = t["50"];
                  t.erase("50");
                  t["52"] = last;
              },
              "fail level: Json/level: record '52': level ids must run 1, 2, 3, ... in order; "
              "expected '50'"},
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
        Plant{"character", [](JsonValue& t) { t["runner_jay"]["cost"] = 5; },
              "fail character: Json/character: key 'cost': no character is free (cost 0 or less): a "
              "new game owns none"},
        Plant{"character", [](JsonValue& t) { t["runner_milo"]["index"] = 2; },
              "fail character: Json/character: record 'runner_milo', key 'index': index 2 is "
              "used by an earlier record"},
        Plant{"quest", [](JsonValue& t) { t["quest_ads_10"]["index"] = 1; },
              "fail quest: Json/quest: record 'quest_ads_10', key 'index': index 1 is used by an "
              "earlier record"},
        Plant{"quest", [](JsonValue& t) { t["quest_ads_10"]["conditionType"] = "ads"; },
              "fail quest: Json/quest: record 'quest_ads_10', key 'conditionType': unknown "
              "condition: never progresses"},
        Plant{"sound", [](JsonValue& t) { t.erase("slide"); },
              "fail sound: Json/sound: key 'slide': missing sound"},
        Plant{"caption-kr", [](JsonValue& t) { t.erase("employ"); },
              "fail caption-kr: Json/caption-kr: key 'employ': missing caption (shown by the "
              "game)"},
        Plant{"caption-en", [](JsonValue& t) { t.erase("arena_canyon"); },
              "fail caption-en: Json/caption-en: key 'arena_canyon': missing caption (name of "
              "arena 'canyon')"},
        Plant{"caption-en", [](JsonValue& t) { t["extra_text"] = "Only in English"; },
              "fail caption-kr: Json/caption-kr: key 'extra_text': missing caption (present in "
              "caption-en)"},
        Plant{"trainer", [](JsonValue& t) { t["trainer_leo"]["costMultiplier"] = nullptr; },
              "fail trainer: Json/trainer: record 'trainer_leo', key 'costMultiplier': null where "
              "a number is expected"}));

}  // namespace
