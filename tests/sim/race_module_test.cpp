// The race: set-up, speeds into the cap, the shuffle, ranking with ties, the prize paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/event_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/text/number_formatter.h"
#include "services/sound_mgr.h"
#include "sim/race_scene_module.h"
#include "sim_env.h"

namespace {

using game::GamePageType;
using sim_test::Vector3;

std::string Race(const std::string& racers, double rankDec = 0.25) {
    return R"({"race": {"sprint": {"index": 1, "distanceSec": 30, "minReward": 2.0, "maxReward": 2.0,
      "rankDecFactor": )" +
           std::to_string(rankDec) + R"(, "themePath": "Themes/SimRace", "unlockArena": "",
      "racers": )" +
           (racers.empty() ? std::string("null") : "\"" + racers + "\"") + "}}}";
}

std::string Stats(double tap, double hp = 100, double rp = 20) {
    return R"({"base-stat": {"bs_field": {"index": 1, "baseBenefits": "2,)" + std::to_string(tap) +
           ",10," + std::to_string(hp) + "," + std::to_string(rp) +
           R"(", "benefitFactors": "1,1,1,1,1",
      "benefitMultipliers": "1,1,0.5,1,1", "baseCost": "10,10,10,10,10", "costMultiplier": "1,1,1,1,1",
      "exp": 1, "racePrice": 10}}})";
}

std::string Setting(double maxSpeed) {
    return R"({"setting": {"initBalance": 0.0, "initSpeed": 10.0, "maxSpeed": )" +
           std::to_string(maxSpeed) +
           R"(, "moneyConst": 1.0, "moneyDistance": 100.0, "moneyDistanceFactor": 0.0,
    "commonVelocityConst": 1.0, "commonRpConst": 1.0, "commonWeightConst": 1.0, "commonExpConst": 1.0,
    "tapDashDurationSec": 0.5, "raceDashDurationSec": 0.25, "forcedEng": true, "testMode": true,
    "protoType": false}})";
}

struct RankMsg {
    std::shared_ptr<std::vector<int32_t>> rankings;
    double firstPrice = -1;
    double myPrice = -1;
};
std::vector<RankMsg> g_rankMsgs;

void OnRaceRank(const game::EventMsg& msg) {
    RankMsg m;
    if (auto* r = msg.Param<std::shared_ptr<std::vector<int32_t>>>("rankings")) m.rankings = *r;
    if (auto* f = msg.Param<double>("firstPrice")) m.firstPrice = *f;
    if (auto* p = msg.Param<double>("myPrice")) m.myPrice = *p;
    g_rankMsgs.push_back(m);
}

class RaceModuleTest : public sim_test::SimTest {
  protected:
    void StartRace() {
        g_rankMsgs.clear();
        StartGame(GamePageType::Stage);
        mgr->RegisterEventListener(game::GameEventType::ShowRankPopup,
                                   game::EventListener::Function(&OnRaceRank));
        race = dynamic_cast<game::RaceSceneModule*>(scene->module());
        ASSERT_NE(race, nullptr);
    }
    // Runs until every figure is ranked (at most 60 s of frames).
    void RunToFinish() {
        for (int i = 0; i < 3600 && !race->IsComplete(); ++i) Step();
        ASSERT_TRUE(race->IsComplete());
    }
    std::vector<float> SortedSpeeds() const {
        std::vector<float> s = race->racerSpeeds();
        std::sort(s.begin(), s.end());
        return s;
    }
    game::RaceSceneModule* race = nullptr;
};

TEST_F(RaceModuleTest, SetUpBuildsTheRacersOnTheirLanesAndFixesTheLength) {
    StartRace();
    EXPECT_EQ(race->totalRacerCount(), 4);
    ASSERT_EQ(scene->npcCtrls().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 p = scene->npcCtrls()[i]->transform().position();
        EXPECT_EQ(p.x, scene->_racerPosList[i].x) << i;
        EXPECT_EQ(race->distanceTraveleds()[i], 0);
        EXPECT_FALSE(scene->npcCtrls()[i]->IsMoving()) << "racers wait for the start";
    }
    // Below the cap: the player's own speeds, racers at v ± their percentage.
    EXPECT_FLOAT_EQ(race->mySpeed(), 10);
    EXPECT_FLOAT_EQ(race->tapSpeed(), 5);
    EXPECT_EQ(SortedSpeeds(), (std::vector<float>{9, 14, 16}));
    EXPECT_DOUBLE_EQ(scene->RaceDistance(), 300);
    EXPECT_DOUBLE_EQ(race->myRealSpeed(), 10);
    EXPECT_FALSE(race->NeedRecenter(1e9f));
    EXPECT_FALSE(race->CanCleanupPastSegment());
}

TEST_F(RaceModuleTest, SpeedsAreScaledIntoTheCapWhenTheDashingPlayerWouldPassIt) {
    struct Case {
        double maxSpeed, tap;
        float my, tapSpeed;
        std::vector<float> racers;  // sorted
        double length;
    };
    const std::vector<Case> cases = {
        // norm 15 > 12: everything × 12/15; +60 % (16) would pass the cap and runs at exactly 12.
        {12, 5, 8, 4, {7.2f, 11.2f, 12}, 8 * 30},
        // norm 12 ≤ 20: unscaled; -10 % runs at 9.
        {20, 2, 10, 2, {9, 14, 16}, 10 * 30},
        // A negative tap speed does not lower the top speed the cap is measured against: norm is
        // v (10) > 8, so everything × 8/10 and the tap bonus clamps to 0 (not 10 and -5 unscaled).
        {8, -5, 8, 0, {7.2f, 8, 8}, 8 * 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        WriteTable("setting", Setting(c.maxSpeed));
        WriteTable("base-stat", Stats(c.tap));
        StartRace();
        EXPECT_FLOAT_EQ(race->mySpeed(), c.my);
        EXPECT_FLOAT_EQ(race->tapSpeed(), c.tapSpeed);
        const auto speeds = SortedSpeeds();
        ASSERT_EQ(speeds.size(), c.racers.size());
        for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], c.racers[i], 1e-5) << i;
        EXPECT_NEAR(scene->RaceDistance(), c.length, 1e-4);
    }
}

TEST_F(RaceModuleTest, TheShuffleDealsTheSpeedsOutAnew) {
    WriteTable("race", Race("r_plus40,r_plus60,r_minus10,r_plus50"));
    std::vector<std::vector<float>> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        platform::Random::Seed(seed);
        StartRace();
        EXPECT_EQ(SortedSpeeds(), (std::vector<float>{9, 14, 15, 16}));  // always the same speeds
        if (std::find(seen.begin(), seen.end(), race->racerSpeeds()) == seen.end())
            seen.push_back(race->racerSpeeds());
    }
    EXPECT_GT(seen.size(), 3u);  // but handed to different racers
}

TEST_F(RaceModuleTest, TiesInOneFrameRankThePlayerFirstThenRacersByIndex) {
    WriteTable("race", Race("r_even,r_even"));
    StartRace();
    RunToFinish();
    EXPECT_EQ(race->rankings(), (std::vector<int32_t>{-1, 0, 1}));
    // The winner gets the first prize: racePrice 10 × roll 2.
    EXPECT_DOUBLE_EQ(info->invenInfo().Gem(), 20);
}

TEST_F(RaceModuleTest, ThePrizeFallsWithThePlaceAndIsPaidOnce) {
    struct Case {
        std::string racers;
        double rankDec;
        int32_t place;
        double prize;
    };
    const std::vector<Case> cases = {
        {"r_plus50,r_plus50,r_plus50", 0.25, 3, 5},  // last of four: a quarter of 20
        {"r_plus50,r_minus10", 0.25, 1, 15},
        {"", 0.25, 0, 20},                          // alone: the player's finish completes it
        {"r_plus50,r_plus50,r_plus50", 0.5, 3, 0},  // a table that would charge the last places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.racers + " " + std::to_string(c.rankDec));
        WriteTable("race", Race(c.racers, c.rankDec));
        StartRace();
        const double gems0 = info->invenInfo().Gem();  // the save carries gems between cases
        RunToFinish();
        const auto& r = race->rankings();
        EXPECT_EQ(std::find(r.begin(), r.end(), -1) - r.begin(), c.place);
        EXPECT_DOUBLE_EQ(info->invenInfo().Gem() - gems0, c.prize);

        Step(120);  // finished figures are looked at again every frame
        EXPECT_DOUBLE_EQ(info->invenInfo().Gem() - gems0, c.prize);
        ASSERT_EQ(g_rankMsgs.size(), 1u);
        EXPECT_DOUBLE_EQ(g_rankMsgs[0].firstPrice, 20);
        EXPECT_DOUBLE_EQ(g_rankMsgs[0].myPrice, c.prize);
        ASSERT_NE(g_rankMsgs[0].rankings, nullptr);
        EXPECT_EQ(&*g_rankMsgs[0].rankings, &race->rankings());  // the list itself, shared
    }
}

// 20 x (1 - 0.2 x 3) is 7.999... in doubles, which the result list (three digits, truncated)
// would read 7.99: the race pays the rounded 8 that the list shows.
TEST_F(RaceModuleTest, ThePrizePaidIsTheRoundedPrizeTheListShows) {
    WriteTable("race", Race("r_plus50,r_plus50,r_plus50", 0.2));
    StartRace();
    const double gems0 = info->invenInfo().Gem();
    RunToFinish();
    const auto& r = race->rankings();
    ASSERT_EQ(std::find(r.begin(), r.end(), -1) - r.begin(), 3);
    const double paid = info->invenInfo().Gem() - gems0;
    EXPECT_EQ(paid, 8.0);
    Step(3);  // the result goes out through the bus
    ASSERT_EQ(g_rankMsgs.size(), 1u);
    EXPECT_EQ(g_rankMsgs[0].myPrice, 8.0);
    EXPECT_EQ(platform::NumberFormatter::Format(g_rankMsgs[0].myPrice), "8");
}

// The scene's protected setter, named through a derived class (a member pointer, no cast).
struct SceneAccess : game::GameScene {
    static void SetDistance(game::GameScene& s, double v) {
        (s.*(&SceneAccess::SetDistanceTraveled))(v);
    }
};

// The finish line is the race distance itself: a figure exactly on it has finished, one a hair
// short has not; the player ranks before a racer finishing in the same frame.
TEST_F(RaceModuleTest, AFigureExactlyOnTheRaceDistanceHasFinished) {
    struct Case {
        double playerShort, racerShort;  // how far short of the distance each stands
        std::vector<int32_t> rankings;
    };
    const std::vector<Case> cases = {
        {0, 0, {-1, 0}},
        {1e-9, 0, {0}},
        {0, 1e-9, {-1}},
        {1e-9, 1e-9, {}},
    };
    WriteTable("race", Race("r_even"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerShort) + " " + std::to_string(c.racerShort));
        StartRace();
        const double distance = scene->RaceDistance();
        ASSERT_GT(distance, 0);
        SceneAccess::SetDistance(*scene, distance - c.playerShort);
        ASSERT_EQ(race->distanceTraveledsForTest().size(), 1u);
        race->distanceTraveledsForTest()[0] = distance - c.racerShort;
        race->MoveCharacter(scene->npcCtrls(), Vector3(0, 0, static_cast<float>(distance)),
                            platform::math::Identity());
        EXPECT_EQ(race->rankings(), c.rankings);
    }
}

TEST_F(RaceModuleTest, FinishedFiguresStopToIdleAndNothingMovesAfterTheLastOne) {
    StartRace();
    Step(2);
    for (auto& npc : scene->npcCtrls()) EXPECT_TRUE(npc->IsMoving());
    RunToFinish();
    // The fanfare was asked for.
    game::SoundMgr* sound = game::SoundMgr::Instance();
    EXPECT_EQ(sound->busyChannelCount() + static_cast<size_t>(sound->pendingCount()), 1u);
    for (auto& npc : scene->npcCtrls()) {
        EXPECT_FALSE(npc->IsMoving());
        EXPECT_TRUE(npc->_character->animator->GetBool(game::CharacterController::_endParam));
        EXPECT_LE(npc->transform().position().z, scene->RaceDistance());
    }
    EXPECT_FALSE(runner().IsMoving());
    const Vector3 runnerAt = runner().transform().position();
    const Vector3 npcAt = scene->npcCtrls()[0]->transform().position();
    Step(30);
    EXPECT_EQ(runner().transform().position(), runnerAt);
    EXPECT_EQ(scene->npcCtrls()[0]->transform().position(), npcAt);
}

TEST_F(RaceModuleTest, ADashShortensThePlayersTimeButNotTheRace) {
    WriteTable("race", Race("r_even"));
    StartRace();
    scene->StartDash();
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 15);
    EXPECT_DOUBLE_EQ(scene->RaceDistance(), 300);
    Step(15);  // the race dash lasts 0.25 s
    EXPECT_FALSE(scene->isDash());
    RunToFinish();
    EXPECT_EQ(race->rankings(), (std::vector<int32_t>{-1, 0}));
}

TEST_F(RaceModuleTest, AnExhaustedPlayerStillFinishes) {
    WriteTable("base-stat", Stats(5, 4, 2));
    WriteTable("race", Race("r_even"));
    StartRace();
    RunToFinish();
    // Resting at DefualtSpeed 5 for most of the race, the player comes in behind.
    EXPECT_EQ(race->rankings(), (std::vector<int32_t>{0, -1}));
}

TEST_F(RaceModuleTest, ARacerWithoutAModelStillRacesAndTheOthersKeepTheirLanes) {
    WriteTable("racer", R"({"racer": {
      "r_ghost": {"index": 1, "vOp": 0, "hpOp": 0, "rpOp": 0, "name": "Ghost", "iconName": "g", "pfPath": "Prefabs/Sim/Missing"},
      "r_even":  {"index": 2, "vOp": 0, "hpOp": 0, "rpOp": 0, "name": "Even", "iconName": "e", "pfPath": "Prefabs/Sim/Racer"}}})");
    WriteTable("race", Race("r_ghost,r_even"));
    StartRace();
    ASSERT_EQ(scene->npcCtrls().size(), 2u);
    EXPECT_FALSE(scene->npcCtrls()[0].IsValid());
    ASSERT_TRUE(scene->npcCtrls()[1].IsValid());
    EXPECT_EQ(scene->npcCtrls()[1]->transform().position().x, scene->_racerPosList[1].x);
    EXPECT_EQ(errors.size(), 1u);  // the missing model, named once
    RunToFinish();
    EXPECT_EQ(race->rankings(), (std::vector<int32_t>{-1, 0, 1}));
}

}  // namespace
