// `dashline sim` as a designer runs it: seeded players in parallel, files and charts in --out,
// the same numbers for the same seed, race prizes as paid, and an idle player whose time away
// is the game's own clock moved forward.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Result of one finished run of the program. The status keeps its -1 when the command did not end
// by a normal exit, so a check for 0 fails then too.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the PNG bytes as they are. A file that cannot be opened reads as an empty
// string rather than an error, so tests check the size or emptiness of what they got before
// indexing into it.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at each comma with no notion of quoting, so a quoted comma would shift the later columns.
// An empty cell in the middle is kept but an empty last one is dropped: "a,,b" gives three cells,
// "a,b," gives two. That is why callers test row.size() before they index.
std::vector<std::vector<std::string>> Csv(const fs::path& p) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(Slurp(p));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cs(line);
        for (std::string cell; std::getline(cs, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

class SimCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so it needs this writable string and not
        // a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "dashline-simcmd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    Ran Run(const std::string& args) {
        const std::string cmd = std::string(DASHLINE_BINARY) + " " + args + " >" +
                                (root / "out").string() + " 2>" + (root / "err").string();
        const int raw = std::system(cmd.c_str());
        Ran r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(root / "out");
        r.err = Slurp(root / "err");
        return r;
    }

    fs::path root;
};

TEST_F(SimCommandTest, PlayersRunInParallelAndWriteTheFilesAndCharts) {
    const fs::path out = root / "run";
    const Ran r =
        Run("sim --players 2 --hours 0.05 --strategy ads --threads 2 --no-compare --out " +
            out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The summary states each goal with a verdict.
    EXPECT_NE(r.out.find("ads: 2 players"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first upgrade <= 0:00:10"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("second arena"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("attribution"), std::string::npos)
        << "no log line on standard output: " << r.out;
    EXPECT_NE(r.err.find("sim ["), std::string::npos)
        << "a progress bar on standard error: " << r.err;

    const auto milestones = Csv(out / "milestones.csv");
    ASSERT_FALSE(milestones.empty());
    EXPECT_EQ(milestones[0], (std::vector<std::string>{"strategy", "player", "seed", "milestone",
                                                       "game_seconds", "value", "detail"}));
    std::map<std::string, int> firstUpgrades;
    for (const auto& row : milestones)
        if (row.size() > 4 && row[3] == "first upgrade") {
            ++firstUpgrades[row[1]];
            // Exact to the frame: a multiple of 1/60 s, not a whole second.
            const double frames = std::stod(row[4]) * 60;
            EXPECT_NEAR(frames, std::round(frames), 1e-3) << row[4];
        }
    EXPECT_EQ(firstUpgrades.size(), 2u) << "each player's first upgrade";

    const auto timeline = Csv(out / "timeline.csv");
    ASSERT_FALSE(timeline.empty());
    EXPECT_EQ(timeline[0][0], "strategy");
    EXPECT_EQ(timeline[0][2], "game_minute");
    // Minutes 0 to 3 for each of the two players.
    EXPECT_EQ(timeline.size(), 1u + 2 * 4) << Slurp(out / "timeline.csv");
    // Content met for the first time is a milestone of its own: the first track at the start, the
    // first trainer when hired.
    std::map<std::string, int> met;
    for (const auto& row : milestones)
        if (row.size() > 3) ++met[row[3]];
    EXPECT_EQ(met["track meadow_day"], 2) << "once for each player";
    EXPECT_EQ(met["trainer trainer_mia"], 2);
    for (const char* chart : {"gold.png", "level.png", "arenas.png", "gems.png", "levels.png"}) {
        const std::string png = Slurp(out / chart);
        ASSERT_GT(png.size(), 1000u) << chart;
        EXPECT_EQ(png.substr(1, 3), "PNG") << chart;
    }
}

// A fixture whose experience comes a thousand times faster: a level a few seconds, the cliff the
// first long-game goal is there to catch.
TEST_F(SimCommandTest, TheLongGameGoalsAreStatedAndALevelThatTakesSecondsFailsTheFirst) {
    const fs::path res = root / "res";
    fs::copy(fs::path(DASHLINE_SOURCE_DIR) / "resources", res, fs::copy_options::recursive);
    auto setting = nlohmann::ordered_json::parse(Slurp(res / "Json" / "setting.json"));
    setting["setting"]["commonExpConst"] = 1000.0;
    std::ofstream(res / "Json" / "setting.json") << setting.dump(2);
    const fs::path out = root / "fast";
    const Ran r =
        Run("sim --resources " + res.string() +
            " --players 1 --hours 0.1 --strategy no-ads --no-compare --no-progress --out " +
            out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("NOT  G1 no level 20..200 under 0:01:00"), std::string::npos) << r.out;
    for (const char* goal :
         {"G2 purchases in each hour", "G2 longest without a purchase", "G3 something new",
          "G6 8 h away pays", "G7 gold advert pays", "G7 level-up gold pays"})
        EXPECT_NE(r.out.find(goal), std::string::npos) << goal << "\n" << r.out;
    // A six-minute run is judged over what it has, and says so.
    EXPECT_NE(r.out.find(" of 2d 00:00:00"), std::string::npos) << r.out;

    std::map<std::string, std::vector<std::string>> figures;
    for (const auto& row : Csv(out / "goals.csv"))
        if (row.size() > 5) figures[row[3]] = row;
    ASSERT_TRUE(figures.count("G1 shortest level")) << Slurp(out / "goals.csv");
    EXPECT_LT(std::stod(figures["G1 shortest level"][4]), 60);
    EXPECT_EQ(figures["G1 shortest level"][5], "no");
    // Income is measured from the tenth minute: a six-minute run has none to compare with.
    ASSERT_TRUE(figures.count("G7 level-up gold in income"));
    EXPECT_EQ(figures["G7 level-up gold in income"][5], "no");
    // The chart of the time each level takes has a row a level, twenty and more of them.
    const std::string levels = Slurp(out / "chart-data" / "no-ads-levels.dat");
    EXPECT_GE(std::count(levels.begin(), levels.end(), '\n'), 20) << levels;
}

TEST_F(SimCommandTest, TheSameSeedPlaysTheSameGame) {
    const Ran a =
        Run("sim --hours 0.05 --strategy no-ads --seed 7 --no-compare --no-progress --out " +
            (root / "a").string());
    const Ran b =
        Run("sim --hours 0.05 --strategy no-ads --seed 7 --no-compare --no-progress --threads 1 "
            "--out " +
            (root / "b").string());
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(Slurp(root / "a" / "milestones.csv"), Slurp(root / "b" / "milestones.csv"));
    EXPECT_EQ(Slurp(root / "a" / "timeline.csv"), Slurp(root / "b" / "timeline.csv"));
}

TEST_F(SimCommandTest, ARaceCountsThePrizeItPaidNotTheChangeOfTheGemBalance) {
    const fs::path out = root / "race";
    const Ran r =
        Run("sim --hours 0.06 --strategy ads --no-compare --no-progress --out " + out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The highest prize the shipped tables can pay: racePrice x maxReward of the first arena.
    const fs::path json = fs::path(DASHLINE_SOURCE_DIR) / "resources" / "Json";
    const auto arena = nlohmann::json::parse(Slurp(json / "arena.json"))["arena"].begin().value();
    const auto bs = nlohmann::json::parse(
        Slurp(json / "base-stat.json"))["base-stat"][arena["baseStat"].get<std::string>()];
    const auto race = nlohmann::json::parse(
        Slurp(json / "race.json"))["race"][arena["unlockRace"].get<std::string>()];
    const double top = bs["racePrice"].get<double>() * race["maxReward"].get<double>();
    int races = 0;
    for (const auto& row : Csv(out / "milestones.csv"))
        if (row.size() > 6 && row[3].rfind("race ", 0) == 0 && row[3] != "races open") {
            ++races;
            const double prize = std::stod(row[5]);
            EXPECT_GT(prize, 0) << row[3];
            EXPECT_LE(prize, top + 1e-6) << row[3];
            EXPECT_NE(row[6].find_first_of("123456789"), std::string::npos)
                << "the place: " << row[6];
        }
    EXPECT_GE(races, 1) << Slurp(out / "milestones.csv");
}

TEST_F(SimCommandTest, ARunWhereNobodyRacesIsSummedUpAndCharted) {
    const fs::path out = root / "norace";
    const Ran r =
        Run("sim --hours 0.05 --strategy no-ads --no-race --no-progress --out " + out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("no-ads: 1 players"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first upgrade <= 0:00:10"), std::string::npos) << r.out;
    for (const auto& row : Csv(out / "milestones.csv"))
        if (row.size() > 3) {
            EXPECT_TRUE(row[3].rfind("race ", 0) != 0 || row[3] == "races open") << row[3];
        }
    const std::string png = Slurp(out / "gold.png");
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(SimCommandTest, TheIdlePlayerLivesOnTheGameClockMovedForward) {
    const fs::path out = root / "idle";
    const Ran r = Run("sim --strategy idle --idle-days 1 --visit-minutes 2 --no-progress --out " +
                      out.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("idle: 1 players, 1 days"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("waits longest"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("G4 something new every 7 days"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("G5 median purchases a visit"), std::string::npos) << r.out;
    // One milestone a visit, with what it bought: the first, longer one buys the most.
    std::vector<double> visits;
    for (const auto& row : Csv(out / "milestones.csv"))
        if (row.size() > 5 && row[3] == "visit") visits.push_back(std::stod(row[5]));
    ASSERT_EQ(visits.size(), 4u) << Slurp(out / "milestones.csv");
    EXPECT_EQ(*std::max_element(visits.begin(), visits.end()), visits.front());
    EXPECT_GT(visits.front(), 10);
    // Four visits in the day: rows from the first morning's visit and from the last one, 14.5
    // game hours later, far more than the 13 minutes the game actually ran.
    const auto timeline = Csv(out / "timeline.csv");
    ASSERT_GT(timeline.size(), 2u);
    const double last = std::stod(timeline.back()[2]);
    EXPECT_GE(last, 14.5 * 60) << Slurp(out / "timeline.csv");
    EXPECT_LT(timeline.size(), 60u) << "no rows for the hours away";
    // Away earnings come in the first minute of a later visit: far more gold a second than the
    // run itself pays in the minute after.
    bool paidAway = false;
    for (size_t i = 2; i + 2 < timeline.size(); ++i) {
        const double gap = std::stod(timeline[i][2]) - std::stod(timeline[i - 1][2]);
        if (gap > 60 && std::stod(timeline[i + 1][11]) > 3 * std::stod(timeline[i + 2][11]))
            paidAway = true;
    }
    EXPECT_TRUE(paidAway) << Slurp(out / "timeline.csv");
}

}  // namespace
