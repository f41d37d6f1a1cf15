// The real game, headless: booted through the first scene on the shipped tables and assets, ten
// minutes of a new game's lobby run, then a race reached by setting the page and moving the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/event_handler.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/base_stat.h"
#include "data/resource_mgr.h"
#include "data/resource_mgr_util.h"
#include "data/setting_loader.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "sim/game_scene.h"
#include "sim/race_scene_module.h"
#include "sim/scene_module.h"
#include "state/game_info.h"
#include "support/game_test.h"

namespace {

std::vector<double> g_gemPrizes;
void OnRank(const game::EventMsg& msg) {
    if (const double* p = msg.Param<double>("myPrice")) g_gemPrizes.push_back(*p);
}

class BootScenarioTest : public test_support::GameTest {
  protected:
    BootScenarioTest() { seed = 3; }

    void SetUp() override {
        RegisterGame();
        GameTest::SetUp();
        world = std::make_unique<platform::World>();
    }
    game::GameScene* scene() const { return world->FindObjectOfType<game::GameScene>(); }
};

TEST_F(BootScenarioTest, ANewGameEarnsItsDistanceGoldInTheLobbyThenRacesForGems) {
    ASSERT_TRUE(world->LoadScene(game::ConstHelper::kPregameScene));
    for (int i = 0; i < 60 && !scene(); ++i) Step();
    game::GameScene* s = scene();
    ASSERT_NE(s, nullptr) << "the login page hands over to the game scene";
    game::GameMgr* mgr = game::GameMgr::Instance();
    game::GameInfo& info = mgr->gameInfo();
    EXPECT_EQ(info.gamePageType(), game::GamePageType::Lobby);
    const game::SettingLoader& settings = game::ResourceMgrUtil::SettingLoader();
    EXPECT_EQ(info.invenInfo().Balance(), settings._initBalance);

    // Ten minutes of lobby run with nothing bought: every payout is MPD × moneyConst × the
    // whole units since the previous one.
    const double mpd = info.GetBenefit(true, game::StatType::MPD);
    const double gold0 = info.invenInfo().Balance();
    const double total0 = s->TotalDistanceTraveled();
    int payouts = 0;
    for (int frame = 0; frame < 600 * 60; ++frame) {
        const double before = s->DistanceTraveled();
        Step();
        if (s->DistanceTraveled() < before) ++payouts;
    }
    ASSERT_TRUE(game::TimeMgr::IsPlaying());
    const double run = s->TotalDistanceTraveled() - total0;
    const double paidDistance = run - s->DistanceTraveled();
    const double gold = info.invenInfo().Balance() - gold0;
    EXPECT_GT(payouts, 10);
    EXPECT_LE(gold, mpd * settings._moneyConst * paidDistance + 1e-6);
    EXPECT_GT(gold, mpd * settings._moneyConst * (paidDistance - payouts));
    // The runner alternates between its speed and, exhausted, the arena's base speed.
    const double v = info.GetBenefit(true, game::StatType::V);
    EXPECT_LE(run, v * 36000 * platform::Time::fixedDeltaTime() + 1e-6);
    EXPECT_GE(run, s->module()->DefualtSpeed() * 36000 * platform::Time::fixedDeltaTime() - 1e-3);

    // The race: page type Stage and a scene move, as the lobby's race button does.
    game::TimeMgr::UnplayGame();
    info.SetGamePageType(game::GamePageType::Stage);
    mgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
    const platform::Ref<game::GameScene> lobbyScene(s);  // the new scene may reuse the address
    for (int i = 0; i < 10 && (lobbyScene.IsValid() || !scene()); ++i) Step();
    ASSERT_FALSE(lobbyScene.IsValid()) << "the lobby scene went with the move";
    s = scene();
    ASSERT_NE(s, nullptr);
    auto* race = dynamic_cast<game::RaceSceneModule*>(s->module());
    ASSERT_NE(race, nullptr);
    Step(2);  // the UI has started: the game manager's bus is the new scene's
    g_gemPrizes.clear();
    mgr->RegisterEventListener(game::GameEventType::ShowRankPopup,
                               game::EventListener::Function(&OnRank));
    const double gems0 = info.invenInfo().Gem();
    game::TimeMgr::PlayGame();  // the countdown is over
    for (int i = 0; i < 60 * 300 && !race->IsComplete(); ++i) {
        if (i % 60 == 0) s->StartDash();
        Step();
    }
    ASSERT_TRUE(race->IsComplete());
    Step(3);  // the result message is delivered
    ASSERT_EQ(g_gemPrizes.size(), 1u);
    EXPECT_GT(g_gemPrizes[0], 0);
    EXPECT_DOUBLE_EQ(info.invenInfo().Gem() - gems0, g_gemPrizes[0]);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
