// Stamina of the run and the interstitial check. The "track" arena of the fixture has V 10,
// HP 20, RP 2 (RP grows by 5× per level); commonVelocityConst and commonRpConst are 1.
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "state/game_info.h"
#include "state_test_env.h"

namespace {

using game::StatType;

class BattleInfoTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        info = &game::GameMgr::Instance()->gameInfo();
        info->SetGamePageType(game::GamePageType::Lobby);
        info->invenInfo().BuyArena("track");
        ASSERT_EQ(info->invenInfo().UsedArena(), "track");
        info->Play();
    }
    game::BattleInfo& battle() { return info->battleInfo(); }
    void Frame(double sec) { platform::Time::BeginFrame(sec); }

    game::GameInfo* info = nullptr;
};

TEST_F(BattleInfoTest, PlayStartsWithFullStaminaAndTheUsedArenasStats) {
    EXPECT_TRUE(battle().CanRunning());
    EXPECT_DOUBLE_EQ(battle().MaxHp(), 20);
    EXPECT_DOUBLE_EQ(battle().Hp(), 20);
    EXPECT_DOUBLE_EQ(battle().velocity(), 10);
    EXPECT_DOUBLE_EQ(battle().rp(), 2);
    EXPECT_DOUBLE_EQ(battle().tapV(), 0);
    EXPECT_NE(battle().playTime().ticks(), 0);
}

TEST_F(BattleInfoTest, RunningDrainsBySpeedLessRecoveryAndStopsAtZero) {
    Frame(0.25);
    battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 18);  // (10 − 2) × 0.25
    for (int i = 0; i < 8; ++i) battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 2);
    battle().ConsumeHp();  // would go to 0 exactly
    EXPECT_EQ(battle().Hp(), 0);
    EXPECT_FALSE(battle().CanRunning());

    battle().ConsumeHp();
    EXPECT_EQ(battle().Hp(), 0) << "not running: no drain";
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 0.5) << "rest starts from 0";
}

TEST_F(BattleInfoTest, AFrameBelowZeroLeavesExactlyZero) {
    Frame(1.0 / 3);
    for (int i = 0; i < 8; ++i) battle().ConsumeHp();  // 20 − 8 × 8/3 < 0
    EXPECT_EQ(battle().Hp(), 0);
    EXPECT_FALSE(battle().CanRunning());
}

TEST_F(BattleInfoTest, RestingClampsAtTheMaximumAndRunsAgainInTheSameFrame) {
    Frame(1.0 / 3);
    while (battle().CanRunning()) battle().ConsumeHp();
    Frame(0.25);
    for (int i = 0; i < 39; ++i) battle().RecoveryHp();  // 19.5
    EXPECT_FALSE(battle().CanRunning());
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20);
    EXPECT_TRUE(battle().CanRunning());
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20) << "running: no recovery step";
}

TEST_F(BattleInfoTest, WithMoreRecoveryThanDrainStaminaGrowsPastTheMaximum) {
    info->invenInfo().BuyBaseStat(StatType::HP);  // RP to level 2: 2 × 6 = 12 > V 10
    EXPECT_DOUBLE_EQ(battle().rp(), 12);
    Frame(0.25);
    battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20.5);
    EXPECT_TRUE(battle().CanRunning());
}

TEST_F(BattleInfoTest, AnAdvertIsDueAfterARunAndNotAgainWithoutOne) {
    int continued = 0;
    battle().ProcessPlayCountAndTime([&] { ++continued; });
    EXPECT_EQ(continued, 0) << "the caller continues when the advert is over";
    EXPECT_EQ(battle().playTime().ticks(), 0);
    EXPECT_EQ(battle().playCount(), 0);

    battle().ProcessPlayCountAndTime([&] { ++continued; });  // adsCount 2, no run since
    EXPECT_EQ(continued, 1);

    info->Play();
    battle().ProcessPlayCountAndTime([&] { ++continued; });
    EXPECT_EQ(continued, 1);
}

}  // namespace
