// The lobby module: payout timing, the theme for the player level, the trainers shown.
#include <gtest/gtest.h>

#include "core/event_handler.h"
#include "data/resource_mgr.h"
#include "data/setting_loader.h"
#include "sim/normal_scene_module.h"
#include "sim_env.h"

namespace {

using game::GamePageType;

class LobbyModuleTest : public sim_test::SimTest {};

TEST_F(LobbyModuleTest, PaysInTheFrameTheDistanceReachesTheThresholdForTheWholeDistance) {
    // V 1800 covers 30 units per step; recovery 2000 keeps the stamina up. MPD 2, moneyConst 1.
    WriteTable("base-stat", R"({"base-stat": {
      "bs_field": {"index": 1, "baseBenefits": "2,5,1800,100,2000", "benefitFactors": "1,1,1,1,1",
                   "benefitMultipliers": "1,1,0.5,1,1", "baseCost": "10,10,10,10,10",
                   "costMultiplier": "1,1,1,1,1", "exp": 1, "racePrice": 10}}})");
    StartGame(GamePageType::Lobby);
    const double step = 1800 * fixedStep();
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_NEAR(scene->DistanceTraveled(), frame * step, 1e-6);
        EXPECT_EQ(info->invenInfo().Balance(), 0);
    }
    Step();  // 120 ≥ 100: paid for 120, counter back to 0
    EXPECT_EQ(scene->DistanceTraveled(), 0);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), 2 * 1 * 120);
    Step();
    EXPECT_NEAR(scene->DistanceTraveled(), step, 1e-6);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), 240);
}

// The threshold is moneyDistance + RealSpeed × moneyDistanceFactor, met with equality. The
// run covers the same float step every frame; moneyDistance is set to exactly four of them.
TEST_F(LobbyModuleTest, ThePayoutThresholdAddsTheSpeedTermAndIsMetOnEquality) {
    struct Case {
        double factor;
        int paidAtFrame;
    };
    for (const Case c :
         {Case{0, 4}, Case{0.04, 7}}) {  // 0.04 × 1800 = 72 more: 192 is passed at 210
        SCOPED_TRACE(c.factor);
        WriteTable("base-stat", R"({"base-stat": {
          "bs_field": {"index": 1, "baseBenefits": "2,5,1800,100,2000", "benefitFactors": "1,1,1,1,1",
                       "benefitMultipliers": "1,1,0.5,1,1", "baseCost": "10,10,10,10,10",
                       "costMultiplier": "1,1,1,1,1", "exp": 1, "racePrice": 10}}})");
        StartGame(GamePageType::Lobby);
        game::SettingLoader& s = game::ResourceMgr::Instance()->settingLoader();
        s._moneyDistance = 1e9;
        Step();
        ASSERT_DOUBLE_EQ(scene->RealSpeed(), 1800);
        double fourSteps = scene->DistanceTraveled();
        for (int i = 1; i < 4; ++i)
            fourSteps += scene->RealSpeed() * static_cast<float>(fixedStep());
        s._moneyDistance = fourSteps;
        s._moneyDistanceFactor = c.factor;
        const double before = info->invenInfo().Balance();  // the last case's gold is kept
        for (int frame = 2; frame < c.paidAtFrame; ++frame) {
            Step();
            ASSERT_EQ(info->invenInfo().Balance(), before) << "frame " << frame;
        }
        Step();
        EXPECT_GT(info->invenInfo().Balance(), before) << "paid in frame " << c.paidAtFrame;
        EXPECT_EQ(scene->DistanceTraveled(), 0);
    }
}

// What a screen of the old scene left on the bus while the next scene loaded is gone once the
// new scene's start hands the manager its UI root: listeners and queued messages alike.
TEST_F(LobbyModuleTest, TheNewScenesStartDropsWhatTheBusHeld) {
    StartGame(GamePageType::Lobby);
    static int delivered;
    delivered = 0;
    ASSERT_TRUE(world->LoadScene("SimScene"));  // the scene change; its start is the next frame
    mgr->RegisterEventListener(
        game::GameEventType::UnlockRace,
        game::EventListener::Function([](const game::EventMsg&) { ++delivered; }));
    mgr->PushEventMsg(game::EventMsg(game::GameEventType::UnlockRace, 0, 0));
    Step(5);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(mgr->eventHandler()->HasListeners(game::GameEventType::UnlockRace));
    EXPECT_NE(world->FindObjectOfType<game::GameScene>(), nullptr);
}

TEST_F(LobbyModuleTest, PayoutMessagesCarryTheAmount) {
    StartGame(GamePageType::Lobby);
    static std::vector<double> amounts;
    amounts.clear();
    mgr->RegisterEventListener(game::GameEventType::UpdateEarnedMoneyUi,
                               game::EventListener::Function([](const game::EventMsg& msg) {
                                   if (const double* a = msg.Param<double>("amount"))
                                       amounts.push_back(*a);
                               }));
    Step(60 * 21);  // two payouts of 100 units at V 10
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_DOUBLE_EQ(amounts[0], 200);
    EXPECT_DOUBLE_EQ(info->invenInfo().Balance(), 400);
}

TEST_F(LobbyModuleTest, TheThemeIsThatOfTheLastTrackOpenAtThePlayerLevel) {
    StartGame(GamePageType::Lobby);
    struct Case {
        double level;
        const char* theme;
    };
    for (const Case c :
         {Case{1, "Themes/SimA"}, Case{4, "Themes/SimA"}, Case{5, "Themes/SimB"},
          Case{7, "Themes/SimB"}, Case{10, "Themes/SimC"}, Case{25, "Themes/SimC"}, Case{0, ""}}) {
        EXPECT_EQ(game::NormalSceneModule::ThemeForLevel("field", c.level), c.theme) << c.level;
    }
    EXPECT_EQ(game::NormalSceneModule::ThemeForLevel("nowhere", 3), "");
}

TEST_F(LobbyModuleTest, ALevelUpThatOpensTheNextTrackSwitchesTheThemeAtOnce) {
    StartGame(GamePageType::Lobby);
    game::InvenInfo& inven = info->invenInfo();
    const auto* themeA = scene->currentTheme();
    auto levelUp = [&] {
        inven.AddExp();
        inven.LevelUp();
    };
    for (int i = 0; i < 3; ++i) levelUp();  // 1 -> 4
    ASSERT_EQ(inven.Level(), 4);
    EXPECT_EQ(scene->currentTheme(), themeA);
    levelUp();  // 4 -> 5 opens tk5
    ASSERT_EQ(inven.Level(), 5);
    EXPECT_EQ(scene->currentTheme(),
              platform::Resources::Load<game::ThemeData>("Themes/SimB").get());
}

TEST_F(LobbyModuleTest, RecentresOnlyBeyondAHundredUnits) {
    game::NormalSceneModule module;
    EXPECT_FALSE(module.NeedRecenter(99 * 99));
    EXPECT_FALSE(module.NeedRecenter(100 * 100));
    EXPECT_TRUE(module.NeedRecenter(101 * 101));
    EXPECT_TRUE(module.CanCleanupPastSegment());
    EXPECT_TRUE(module.CanMoveSkyObj());
}

}  // namespace
