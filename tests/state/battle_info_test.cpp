// Stamina of the run and the interstitial check. The "track" arena of the fixture has V 10,
// HP 20, RP 2 (RP grows by 5× per level); commonVelocityConst and commonRpConst are 1; adsCount
// is 2. The display-ad service is a fake the test answers, and the machine counts as online.
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "data/setting_loader.h"
#include "platform/json/json.h"
#include "services/ads_ctrl.h"
#include "services/services_test_env.h"
#include "state/game_info.h"

namespace {

using game::StatType;
using services_test::FakeDisplayAds;
using services_test::FakeInterstitial;

// Drives a run frame by frame to check its stamina, and then the check after a run that may show
// an interstitial. Stamina falls while running and rises while resting; reaching zero or the
// maximum switches between the two. The advert check takes a callback, which it calls at once when
// nothing is shown, or when the advert closes. SetUp leaves a run already started in the "track"
// arena, with one interstitial created but not yet loaded, so each test decides how that advert
// answers.
class BattleInfoTest : public services_test::ServicesTest {
  protected:
    BattleInfoTest() : ServicesTest("state") {}
    void SetUp() override {
        ServicesTest::SetUp();
        display = std::make_shared<FakeDisplayAds>();
        // The fake must be in place before Init() below, which creates the first interstitial
        // through it.
        services_test::sdk::SdkHub::SetDisplayAds(display);
        platform::Application::SetForceOnline(true);
        game::GameMgr* mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        mgr->adsCtrl().Init(nullptr);
        ASSERT_EQ(display->interstitials.size(), 1u);
        // Prototype builds send no analytics; this one is a release build.
        game::ResourceMgr::Instance()->settingLoader()._protoType = false;
        info = &mgr->gameInfo();
        // On the lobby page a run takes its stats from the used arena. Together with the purchase
        // below, this has to come before Play() for the run to have the numbers of "track".
        info->SetGamePageType(game::GamePageType::Lobby);
        info->invenInfo().BuyArena("track");
        ASSERT_EQ(info->invenInfo().UsedArena(), "track");
        info->Play();
    }
    void TearDown() override {
        // The forced state is static and would outlive this test, so it is taken back here.
        platform::Application::SetForceOnline(false);
        ServicesTest::TearDown();
    }
    game::BattleInfo& battle() { return info->battleInfo(); }
    void Frame(double sec) { platform::Time::BeginFrame(sec); }
    // Gives the newest advert. A test that still needs an earlier one must keep its own reference.
    FakeInterstitial& Interstitial() { return *display->interstitials.back(); }
    // Each fake counts its own shows, so the total has to be summed over all that were created.
    int InterstitialShows() const {
        int n = 0;
        for (const auto& ad : display->interstitials) n += ad->shows;
        return n;
    }
    int InterstitialEvents() const {
        int n = 0;
        for (const std::string& line : AnalyticsLines()) {
            const platform::JsonValue j = platform::Json::Parse(line);
            // Both sides are compared as parsed JSON, so spacing in the log does not matter, but
            // an extra parameter would stop a line from counting.
            n += j["event"] == "ad_start" &&
                 j["params"] == platform::Json::Parse(R"({"ad_type":"Interstitial"})");
        }
        return n;
    }

    std::shared_ptr<FakeDisplayAds> display;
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
    // Sets the frame length once; the stamina calls that follow each use the same 0.25 s.
    Frame(0.25);
    battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 18);  // (10 − 2) × 0.25
    // Each step drains 2, so eight of them take 18 down to 2.
    for (int i = 0; i < 8; ++i) battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 2);
    battle().ConsumeHp();  // would go to 0 exactly
    EXPECT_EQ(battle().Hp(), 0);
    EXPECT_FALSE(battle().CanRunning());

    battle().ConsumeHp();
    EXPECT_EQ(battle().Hp(), 0) << "not running: no drain";
    // Recovery adds RP × frame time, 2 × 0.25 = 0.5, with no drain set against it.
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 0.5) << "rest starts from 0";
}

TEST_F(BattleInfoTest, AFrameBelowZeroLeavesExactlyZero) {
    Frame(1.0 / 3);
    // Seven steps leave about 1.33 and the eighth would reach about −1.33, which is raised to 0.
    for (int i = 0; i < 8; ++i) battle().ConsumeHp();  // 20 − 8 × 8/3 < 0
    EXPECT_EQ(battle().Hp(), 0);
    EXPECT_FALSE(battle().CanRunning());
}

TEST_F(BattleInfoTest, RestingClampsAtTheMaximumAndRunsAgainInTheSameFrame) {
    Frame(1.0 / 3);
    while (battle().CanRunning()) battle().ConsumeHp();
    Frame(0.25);
    // Each rest step adds 0.5, so 39 stop just short of 20 and the runner must keep resting. The
    // fortieth reaches the maximum and allows running again.
    for (int i = 0; i < 39; ++i) battle().RecoveryHp();  // 19.5
    EXPECT_FALSE(battle().CanRunning());
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20);
    EXPECT_TRUE(battle().CanRunning());
    battle().RecoveryHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20) << "running: no recovery step";
}

TEST_F(BattleInfoTest, WithMoreRecoveryThanDrainStaminaGrowsPastTheMaximum) {
    // The purchase reaches the current run without another Play().
    info->invenInfo().BuyBaseStat(StatType::HP);  // RP to level 2: 2 × 6 = 12 > V 10
    EXPECT_DOUBLE_EQ(battle().rp(), 12);
    Frame(0.25);
    // The net drain is (10 − 12) × 0.25 = −0.5, so this call adds stamina. The upper clamp belongs
    // to resting and is not applied here.
    battle().ConsumeHp();
    EXPECT_DOUBLE_EQ(battle().Hp(), 20.5);
    EXPECT_TRUE(battle().CanRunning());
}

TEST_F(BattleInfoTest, AfterARunTheCallerWaitsForTheInterstitialToClose) {
    Interstitial().AnswerLoaded();
    int continued = 0;
    battle().ProcessPlayCountAndTime([&] { ++continued; });
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(InterstitialEvents(), 1);
    EXPECT_EQ(continued, 0) << "the caller continues when the advert is over";
    // The counters are cleared when the advert is asked for, not when it closes.
    EXPECT_EQ(battle().playTime().ticks(), 0);
    EXPECT_EQ(battle().playCount(), 0);

    // Kept so that the second close below reaches this same advert, even if a newer one has been
    // created by then.
    FakeInterstitial& shown = Interstitial();
    shown.AnswerClosed();
    EXPECT_EQ(continued, 1);
    shown.AnswerClosed();  // a stray second close
    EXPECT_EQ(continued, 1) << "exactly once";

    // adsCount 2 and no run since: nothing is due, the caller goes on at once.
    Interstitial().AnswerLoaded();
    // Nothing is shown, so the loaded advert stays unused. The call after the next Play() shows it
    // without loading again.
    battle().ProcessPlayCountAndTime([&] { ++continued; });
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(InterstitialShows(), 1);

    info->Play();
    battle().ProcessPlayCountAndTime([&] { ++continued; });
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(InterstitialShows(), 2);
    Interstitial().AnswerClosed();
    EXPECT_EQ(continued, 3);
}

TEST_F(BattleInfoTest, AnInterstitialThatCannotBeShownLetsTheCallerGoOnAtOnce) {
    struct Case {
        const char* name;
        bool loaded;
        bool offline;
    };
    // The first and last cases have equal flags and differ only by name, which the loop compares
    // to decide whether to report a load failure. Renaming the last one would silently drop that
    // step. The offline case has a loaded advert, so only the connection holds it back.
    for (const Case c : {Case{"none loaded", false, false}, Case{"offline", true, true},
                         Case{"failed to load", false, false}}) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "failed to load") Interstitial().AnswerFailed();
        if (c.loaded) Interstitial().AnswerLoaded();
        platform::Application::SetForceOffline(c.offline);
        // Each check clears the counters, so every case needs a new run to make an advert due.
        info->Play();
        int continued = 0;
        battle().ProcessPlayCountAndTime([&] { ++continued; });
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(battle().playTime().ticks(), 0) << "asked for, so the counters restart";
        EXPECT_EQ(InterstitialShows(), 0);
        EXPECT_EQ(InterstitialEvents(), 0);
        // The callback was already used, so a late close must not call it again.
        Interstitial().AnswerClosed();
        EXPECT_EQ(continued, 1);
        platform::Application::SetForceOffline(false);
    }
}

TEST_F(BattleInfoTest, WithAdsCountZeroEveryCallAsks) {
    // Changed after SetUp, which works because the check reads the setting when it is called.
    game::ResourceMgr::Instance()->settingLoader()._adsCount = 0;
    int continued = 0;
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE(call);
        // A shown advert is used up, so each round has to load the newest one before asking.
        Interstitial().AnswerLoaded();
        battle().ProcessPlayCountAndTime([&] { ++continued; });  // no run after the first
        EXPECT_EQ(InterstitialShows(), call);
        EXPECT_EQ(continued, call - 1);
        Interstitial().AnswerClosed();
        EXPECT_EQ(continued, call);
    }
    EXPECT_EQ(InterstitialEvents(), 3);
}

}  // namespace
