/*
 * Drives the ads controller against fake display and video ad services, which record what is asked
 * of them and answer when a test tells them to. SetUp puts the fakes into the SDK hub before the
 * controller is made and initialized, so a first interstitial and a first rewarded ad are already
 * loading when a test body starts. The tests answer the newest fake ad, ask the controller to show
 * one with Record() as the callback, and compare the reported results, the account's count of
 * watched ads and the analytics lines.
 */
#include "services/ads_ctrl.h"

#include <gtest/gtest.h>

#include "core/dashline_config.h"
#include "core/game_mgr.h"
#include "platform/json/json.h"
#include "services/services_test_env.h"
#include "state/account_info.h"
#include "state/game_info.h"

namespace {

using namespace services_test;
using game::AdsCtrl;

class AdsCtrlTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        display = std::make_shared<FakeDisplayAds>();
        video = std::make_shared<FakeVideoAds>();
        sdk::SdkHub::SetDisplayAds(display);
        sdk::SdkHub::SetVideoAds(video);
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        ads = std::make_unique<AdsCtrl>(game::DashlineConfig::Load());
        ads->Init(nullptr);
    }
    void TearDown() override {
        ads.reset();
        ServicesTest::TearDown();
    }
    int32_t WatchedAds() { return mgr->gameInfo().accountInfo().data()._totalAdsCount; }
    // The newest ad, looked up at each call. A close or a failed load brings a new one, so a test
    // that follows an old ad must take a reference before that answer.
    FakeRewarded& Rewarded() { return *display->rewardeds.back(); }
    FakeInterstitial& Interstitial() { return *display->interstitials.back(); }
    // The reported results, in order.
    game::BoolCallback Record() {
        return [this](bool ok) { results.push_back(ok); };
    }

    std::shared_ptr<FakeDisplayAds> display;
    std::shared_ptr<FakeVideoAds> video;
    game::GameMgr* mgr = nullptr;
    std::unique_ptr<AdsCtrl> ads;
    std::vector<bool> results;
};

TEST_F(AdsCtrlTest, TestModeUsesTheTestIdsEverywhere) {
    ads->Init(nullptr);  // a second call changes nothing
    mgr->StartRoutine(ads->RequestBanner());

    // Still one initialization, and one load per ad, although Init has run twice by now.
    EXPECT_EQ(display->initializes, 1);
    ASSERT_EQ(display->banners.size(), 1u);
    EXPECT_EQ(display->banners[0]->unitId, "test-aos-banner");
    EXPECT_EQ(display->banners[0]->loads, 1);
    ASSERT_EQ(display->interstitials.size(), 1u);
    EXPECT_EQ(display->interstitials[0]->unitId, "test-aos-interstitial");
    EXPECT_EQ(display->interstitials[0]->loads, 1);
    ASSERT_EQ(display->rewardeds.size(), 1u);
    EXPECT_EQ(display->rewardeds[0]->unitId, "test-aos-video");
    EXPECT_EQ(display->rewardeds[0]->loads, 1);
    ASSERT_EQ(video->initializes.size(), 1u);
    EXPECT_EQ(video->initializes[0], std::make_pair(std::string("1234567"), true));
}

TEST_F(AdsCtrlTest, LoadedDisplayAdIsShownAndTheVideoServiceIsLeftAlone) {
    video->ready = true;  // ready too, but the display ad comes first
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    EXPECT_EQ(Rewarded().shows, 1);
    EXPECT_TRUE(video->shown.empty());
}

TEST_F(AdsCtrlTest, WithoutADisplayAdTheVideoPlacementPlays) {
    struct Case {
        sdk::ShowResult result;
        bool reported;
    };
    // No display ad has answered as loaded, so the shows go to the video placement. Only Finished
    // counts: the total goes from n to n + 1 for it and stays there for Skipped and Failed, which
    // is why `before` is taken anew each time.
    for (const Case c :
         {Case{sdk::ShowResult::Finished, true}, Case{sdk::ShowResult::Skipped, false},
          Case{sdk::ShowResult::Failed, false}}) {
        results.clear();
        video->ready = true;
        const int32_t before = WatchedAds();
        ads->ShowVideo(Record());
        ASSERT_FALSE(video->shown.empty());
        EXPECT_EQ(video->shown.back(), "rewardedVideo");
        EXPECT_EQ(Rewarded().shows, 0);
        video->Answer(c.result);
        EXPECT_EQ(results, std::vector<bool>{c.reported});
        EXPECT_EQ(WatchedAds(), before + (c.reported ? 1 : 0));
    }
}

TEST_F(AdsCtrlTest, EarnedRewardIsReportedOnceCountedOnceAndANewAdLoads) {
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    // Taken before the close, after which Rewarded() names the replacement.
    FakeRewarded& shown = Rewarded();
    shown.AnswerEarned();
    EXPECT_TRUE(results.empty()) << "the result waits for the close";
    shown.AnswerClosed();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(WatchedAds(), 1);
    ASSERT_EQ(display->rewardeds.size(), 2u);
    EXPECT_EQ(display->rewardeds[1]->loads, 1);

    // A stray second close of the old ad reaches nobody: its handlers were unsubscribed.
    shown.AnswerClosed();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(WatchedAds(), 1);
}

TEST_F(AdsCtrlTest, ClosedBeforeTheRewardReportsFalseWithoutCounting) {
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    Rewarded().AnswerClosed();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(WatchedAds(), 0);
}

// The first show earns its reward and the second is closed without one, so the results are true,
// then false, and the count stays 1. An earned mark kept from the first show would turn the second
// into true.
TEST_F(AdsCtrlTest, RewardEarnedOnAnEarlierShowDoesNotCarryOver) {
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    Rewarded().AnswerEarned();
    Rewarded().AnswerClosed();
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    Rewarded().AnswerClosed();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(WatchedAds(), 1);
}

TEST_F(AdsCtrlTest, LoadFailuresAreRetriedWithANewAdEachTime) {
    // Interstitial() finds the newest ad on each turn, so three failures hit three different ads:
    // 1 + 3 replacements make 4, the first three destroyed and the fourth loading.
    for (int i = 0; i < 3; ++i) Interstitial().AnswerFailed();
    ASSERT_EQ(display->interstitials.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(display->interstitials[i]->destroyed);
    EXPECT_EQ(Interstitial().loads, 1);

    Rewarded().AnswerFailed();
    Rewarded().AnswerFailed();
    ASSERT_EQ(display->rewardeds.size(), 3u);
    EXPECT_EQ(Rewarded().loads, 1);
    // The replaced ads no longer report into the controller.
    display->rewardeds[0]->AnswerFailed();
    EXPECT_EQ(display->rewardeds.size(), 3u);
}

TEST_F(AdsCtrlTest, FailedShowReportsFalseWithoutCounting) {
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    // Fires the failure handler directly: the ad had loaded, yet could not be shown.
    Rewarded().onAdFailedToShow("gone");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(WatchedAds(), 0);
}

TEST_F(AdsCtrlTest, NothingReadyReportsFalseAndSendsNoEvent) {
    ads->ShowVideo(Record());
    video->Answer(sdk::ShowResult::Failed);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(AdsCtrlTest, InterstitialWithoutNetworkCompletesAtOnceWithNoEvent) {
    Interstitial().AnswerLoaded();
    // The ad is loaded, so the missing network is the sole reason not to show it. For an
    // interstitial true means that the game may go on, not that an ad was seen.
    platform::Application::SetForceOffline(true);
    ads->ShowInterstitial(Record());
    EXPECT_EQ(results, std::vector<bool>{true}) << "synchronously";
    EXPECT_EQ(Interstitial().shows, 0);
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(AdsCtrlTest, InterstitialNotLoadedCompletesAtOnce) {
    ads->ShowInterstitial(Record());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Interstitial().shows, 0);
}

TEST_F(AdsCtrlTest, ShownInterstitialCompletesWhenClosedAndIsReplaced) {
    // The controller passes over the ad when there is no network, as the test with forced offline
    // shows, so this path needs a reachable one.
    if (platform::Application::internetReachability() ==
        platform::NetworkReachability::NotReachable)
        GTEST_SKIP() << "this machine reports no network";
    Interstitial().AnswerLoaded();
    ads->ShowInterstitial(Record());
    FakeInterstitial& shown = Interstitial();
    EXPECT_EQ(shown.shows, 1);
    EXPECT_TRUE(results.empty());
    shown.AnswerClosed();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(shown.destroyed);
    ASSERT_EQ(display->interstitials.size(), 2u);
    EXPECT_EQ(Interstitial().loads, 1);
}

TEST_F(AdsCtrlTest, EveryAdStartIsOneAnalyticsLine) {
    if (platform::Application::internetReachability() ==
        platform::NetworkReachability::NotReachable)
        GTEST_SKIP() << "this machine reports no network";
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    Interstitial().AnswerLoaded();
    ads->ShowInterstitial(Record());
    // Neither ad has been closed yet: the lines are written at the start, in the order of the two
    // shows.
    const auto out = AnalyticsLines();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(platform::Json::Parse(out[0])["params"],
              platform::Json::Parse(R"({"ad_type":"Video"})"));
    EXPECT_EQ(platform::Json::Parse(out[1])["params"],
              platform::Json::Parse(R"({"ad_type":"Interstitial"})"));
    EXPECT_EQ(platform::Json::Parse(out[1])["event"], "ad_start");
}

TEST_F(AdsCtrlTest, AnswersAfterTheControllerIsGoneAreDropped) {
    Rewarded().AnswerLoaded();
    ads->ShowVideo(Record());
    video->ready = true;
    // Fetched before the reset, so that the test can still send a close to this ad afterwards. The
    // waiting callback must then be dropped, not called with false.
    auto rewarded = display->rewardeds.back();
    ads.reset();
    EXPECT_TRUE(rewarded->destroyed);
    rewarded->AnswerClosed();  // handlers left by a careless service would touch freed memory
    EXPECT_TRUE(results.empty());
}

}  // namespace
