// Headless play: ten minutes of a new game's lobby run, and a race from the start to its result.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/race_scene_module.h"
#include "sim_env.h"

namespace {

using game::GamePageType;

class ScenarioTest : public sim_test::SimTest {};

TEST_F(ScenarioTest, TenMinutesOfANewLobbyRunEarnTheGoldOfTheFormulas) {
    StartGame(GamePageType::Lobby);
    ASSERT_EQ(info->invenInfo().Balance(), 0);  // initBalance
    const int frames = 600 * 60;
    Step(frames);

    // Speed V = 10 throughout (recovery outruns the drain), so each frame adds 10 × the fixed
    // step; a payout comes in the first frame the counter reaches moneyDistance (100) and pays
    // MPD 2 × moneyConst 1 × the whole units run since the last one.
    const double perFrame = 10 * fixedStep();
    const int framesPerPayout = static_cast<int>(std::ceil(100 / perFrame));
    const int payouts = frames / framesPerPayout;
    const double unitsPerPayout = std::trunc(framesPerPayout * perFrame);
    EXPECT_EQ(payouts, 60);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), payouts * 2 * 1 * unitsPerPayout);
    EXPECT_NEAR(scene->TotalDistanceTraveled(), frames * perFrame, 1e-6);
    EXPECT_NEAR(scene->RunningTime(), 600, 0.5);  // a float sum of 36000 frames
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScenarioTest, ARaceRunsToItsResultAndPaysGems) {
    StartGame(GamePageType::Stage);
    auto* race = dynamic_cast<game::RaceSceneModule*>(scene->module());
    ASSERT_NE(race, nullptr);
    // 300 units at 10 a second: the player is third behind +40 % and +60 %, ahead of -10 %.
    int frames = 0, playerFinished = 0;
    while (!race->IsComplete() && frames < 60 * 60) {
        if (frames % 90 == 0) scene->StartDash();  // a tap every 1.5 s
        Step();
        ++frames;
        if (!playerFinished && scene->DistanceTraveled() >= scene->RaceDistance())
            playerFinished = frames;
    }
    ASSERT_TRUE(race->IsComplete());
    EXPECT_GT(playerFinished, 0);
    EXPECT_LT(playerFinished, 60 * 30);  // dashing beats the undashed 30 s
    const auto& r = race->rankings();
    const auto place = std::find(r.begin(), r.end(), -1) - r.begin();
    EXPECT_EQ(r.size(), 4u);
    // racePrice 10 × roll 2 × (1 - 0.25 × place).
    EXPECT_DOUBLE_EQ(info->invenInfo().Gem(), 20 * (1 - 0.25 * static_cast<double>(place)));
    EXPECT_GT(info->invenInfo().Gem(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
