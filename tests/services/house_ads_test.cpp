/*
 * Plays the house ad service through simulated 60 Hz frames, so seconds of loading and video pass
 * without real waiting. The fixture creates the service with short, known durations; tests attach
 * callbacks that append to a log, step the frames, and compare the log's content and order. In a
 * frame, time and input begin first, taps or keys are added next, and the service's Update comes
 * last. Time and Input are global, so the fixture resets them around each test.
 */
#include "platform/sdk/house_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/sdk/ad_screen.h"
#include "platform/time/time.h"

namespace {

using namespace platform;
using namespace platform::sdk;

constexpr double kFrame = 1.0 / 60.0;

// `events` is the log shared by the callbacks. They capture the fixture, which outlives the ads
// that a test creates.
class HouseAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Input::BeginFrame();
        // The durations fix the waits used below: 0.6 s is enough for a 0.5 s load, 1.9 s and 2.1
        // s lie on either side of the 2 s video, and an interstitial lasts 3 s but can be skipped
        // after 1 s.
        ads = HouseAds::Create(HouseAdsDef{.loadLatencySec = 0.5,
                                           .fillRate = 1.0,
                                           .videoSec = 2,
                                           .interstitialSec = 3,
                                           .skipAfterSec = 1,
                                           .seed = 3});
    }
    void TearDown() override {
        // The service goes first, while the clock and input it works with are still in the state
        // the test left. Clearing the input then keeps a last tap or key from reaching the next
        // test.
        ads.reset();
        Input::BeginFrame();
        Time::Reset();
    }
    // One frame; `tap` presses at that window point first.
    void Frame(const Vector2* tap = nullptr) {
        // A tap must be added after Input::BeginFrame, which starts the frame's input afresh, and
        // before Update, which reacts to it.
        Time::BeginFrame(kFrame);
        Input::BeginFrame();
        if (tap) Input::AddTap(*tap);
        ads->Update(kFrame);
    }
    void Seconds(double sec) {
        // The half rounds to the nearest frame, since a product that lands just under a whole
        // number would lose one when cut to int. 0.6 s is 36 frames and 1.9 s is 114, short of the
        // 120 of a 2 s video.
        for (int i = 0; i < static_cast<int>(sec * 60 + 0.5); ++i) Frame();
    }
    void TapClose() {
        const SDL_FRect r = ads->closeRect();
        // A width of zero means no close control is offered now. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_GT(r.w, 0) << "no close control";
        const Vector2 p{r.x + r.w / 2, r.y + r.h / 2};
        Frame(&p);
    }
    // Returns after the load has had time to answer, with the handlers attached first so that
    // nothing is missed. The caller keeps the pointer for as long as it uses the ad.
    std::shared_ptr<RewardedAd> LoadedRewarded() {
        auto ad = ads->CreateRewarded("unit");
        ad->onUserEarnedReward = [this] { events.push_back("earned"); };
        ad->onAdClosed = [this] { events.push_back("closed"); };
        ad->onAdFailedToShow = [this](const std::string& why) {
            events.push_back("failed to show: " + why);
        };
        ad->LoadAd();
        Seconds(0.6);
        return ad;
    }

    std::shared_ptr<HouseAds> ads;
    std::vector<std::string> events;
};

TEST_F(HouseAdsTest, LoadsAnswerAfterTheLatencyAndFillAsConfigured) {
    for (double fill : {1.0, 0.0}) {
        // Starts from the current settings and changes only the fill rate, so the latency stays
        // 0.5 s in both rounds: nothing after 24 frames, an answer by frame 36. An unfilled load
        // takes as long as a filled one.
        auto def = ads->def();
        def.fillRate = fill;
        ads->Configure(def);
        events.clear();
        auto ad = ads->CreateInterstitial("unit");
        ad->onAdLoaded = [this] { events.push_back("loaded"); };
        ad->onAdFailedToLoad = [this](const std::string& why) {
            events.push_back("failed: " + why);
        };
        ad->LoadAd();
        Seconds(0.4);
        EXPECT_TRUE(events.empty()) << "too early";
        Seconds(0.2);
        EXPECT_EQ(events, std::vector<std::string>{fill > 0 ? "loaded" : "failed: no fill"});
        EXPECT_EQ(ad->IsLoaded(), fill > 0);
    }
}

TEST_F(HouseAdsTest, PartialFillRateGivesSomeOfEach) {
    auto def = ads->def();
    def.fillRate = 0.5;
    ads->Configure(def);
    int loaded = 0, failed = 0;
    // Each load gets 0.6 s to answer before its ad is dropped. A load without an answer would
    // leave the sum below 40, and the loose limit of 5 checks that both results occur, not their
    // exact share.
    for (int i = 0; i < 40; ++i) {
        auto ad = ads->CreateRewarded("unit");
        ad->onAdLoaded = [&] { ++loaded; };
        ad->onAdFailedToLoad = [&](const std::string&) { ++failed; };
        ad->LoadAd();
        Seconds(0.6);
    }
    EXPECT_EQ(loaded + failed, 40);
    EXPECT_GT(loaded, 5);
    EXPECT_GT(failed, 5);
}

TEST_F(HouseAdsTest, RewardedWatchedToTheEndEarnsThenClosesByItself) {
    auto ad = LoadedRewarded();
    ad->Show();
    EXPECT_TRUE(AdScreen::IsShowingFullscreen());
    EXPECT_EQ(ads->showing(), HouseAds::Showing::Rewarded);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
    // 114 frames leave the video just short of its end; the 12 that follow pass it. The reward
    // must be reported before the close, so a game that resumes on close has already granted it.
    Seconds(1.9);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_FALSE(AdScreen::IsShowingFullscreen());
}

TEST_F(HouseAdsTest, ClosingARewardedAdEarlyForfeitsTheReward) {
    auto ad = LoadedRewarded();
    ad->Show();
    // Half of the 2 s video has run, so the close comes from the tap and no "earned" may precede
    // it.
    Seconds(1.0);
    TapClose();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(AdScreen::IsShowingFullscreen());
}

TEST_F(HouseAdsTest, TheTapOfTheShowingFrameIsNotTheAdvertsAndTheBackKeyCloses) {
    auto ad = LoadedRewarded();
    // The button tap that asked for the ad lands inside the close control in the same frame.
    Time::BeginFrame(kFrame);
    Input::BeginFrame();
    // The frame is written out because Show has to fall between the start of the input and Update,
    // as it does when a game button calls it. The close control exists as soon as Show returns, so
    // only ignoring this frame's tap keeps the advert open.
    ad->Show();
    const SDL_FRect r = ads->closeRect();
    Input::AddTap(Vector2{r.x + 1, r.y + 1});
    ads->Update(kFrame);
    EXPECT_EQ(ads->showing(), HouseAds::Showing::Rewarded);

    Time::BeginFrame(kFrame);
    Input::BeginFrame();
    // The key counts from the next frame on and acts like the close control: an early close
    // without a reward.
    Input::AddKeyUp(Key::Escape);
    ads->Update(kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(HouseAdsTest, InterstitialOffersItsSkipOnlyAfterTheWait) {
    auto ad = ads->CreateInterstitial("unit");
    ad->onAdClosed = [this] { events.push_back("closed"); };
    ad->LoadAd();
    Seconds(0.6);
    ad->Show();
    Frame();
    EXPECT_FALSE(ads->canClose());
    EXPECT_EQ(ads->closeRect().w, 0);
    // A tap near the top right corner during the wait must not close the advert, even though no
    // control is drawn yet.
    const Vector2 corner{static_cast<float>(Screen::width()) - 20.0f, 40.0f};
    Frame(&corner);
    EXPECT_EQ(ads->showing(), HouseAds::Showing::Interstitial);
    // About 1.03 s have now passed, more than the 1 s wait but well short of the full 3 s, so the
    // close can only come from the tap.
    Seconds(1.0);
    TapClose();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(HouseAdsTest, RefusedShowsAnswerOnTheNextUpdate) {
    // Not loaded.
    auto rewarded = ads->CreateRewarded("unit");
    rewarded->onAdFailedToShow = [this](const std::string& why) {
        events.push_back("failed: " + why);
    };
    // The refusal is held until Update, so a handler never runs inside the caller's own call to
    // Show.
    rewarded->Show();
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"failed: not loaded"});

    // Video placement before it has content.
    ads->Initialize("1234567", false);
    EXPECT_FALSE(ads->IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(HouseAdsTest, VideoPlacementFinishesOrSkipsAndRefills) {
    ads->Initialize("1234567", true);
    EXPECT_TRUE(ads->testMode());
    Seconds(0.6);
    ASSERT_TRUE(ads->IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // Showing uses up the content at once, before the video has ended.
    EXPECT_FALSE(ads->IsReady("rewardedVideo"));
    Seconds(2.1);
    // The refill starts when the video ends, not when it is shown: only about 0.1 s of the 0.5 s
    // load has passed by now, so this call fails. After 0.6 s more it is ready again.
    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });  // not refilled yet
    Frame();
    Seconds(0.6);
    ASSERT_TRUE(ads->IsReady("rewardedVideo"));
    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    Frame();
    TapClose();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Failed,
                                                ShowResult::Skipped}));
}

TEST_F(HouseAdsTest, AHandlerMayDropItsOwnAdAndLoadAnother) {
    std::shared_ptr<InterstitialAd> ad = ads->CreateInterstitial("unit");
    int loads = 0;
    // Declared before it is assigned because the lambda refers to itself, to hand the same handler
    // to the next ad.
    std::function<void()> reload;
    reload = [&] {
        ad->Destroy();
        ad = ads->CreateInterstitial("unit");  // frees the ad whose handler is running
        ad->onAdClosed = reload;
        ad->LoadAd();
        ++loads;
    };
    ad->onAdClosed = reload;
    ad->LoadAd();
    Seconds(0.6);
    ad->Show();
    // The interstitial runs its full 3 s and closes by itself, which runs the handler once. The
    // new ad is then about 0.1 s into its load and needs the further 0.6 s to be ready.
    Seconds(3.1);
    EXPECT_EQ(loads, 1);
    Seconds(0.6);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(HouseAdsTest, BannerAndFullScreenAdDrawInTheOverlay) {
    auto banner = ads->CreateBanner("unit", AdPosition::Bottom);
    banner->LoadAd();
    // Collects the text of the overlay's commands and passes over the other kinds, so the checks
    // don't depend on shapes or positions.
    auto drawnTexts = [] {
        render::Overlay overlay;
        Graphics::DrawOverlays(overlay);
        std::vector<std::string> texts;
        for (const auto& c : overlay.commands())
            if (const auto* t = std::get_if<render::Overlay::TextCommand>(&c))
                texts.emplace_back(t->text);
        return texts;
    };
    // Asking for a banner draws nothing and reserves no space until its load has answered.
    EXPECT_TRUE(drawnTexts().empty());
    EXPECT_EQ(platform::Screen::reservedBottom(), 0);
    Seconds(0.6);
    EXPECT_TRUE(ads->bannerShown());
    EXPECT_EQ(drawnTexts().size(), 1u);
    // The strip is kept out of the UI's layout while the banner is up.
    EXPECT_EQ(platform::Screen::reservedBottom(), HouseAds::BannerHeightPx());
    EXPECT_GT(HouseAds::BannerHeightPx(), 0);

    // Turning test mode on is what makes the advert carry the "TEST AD" label looked for below.
    ads->Initialize("1234567", true);
    auto ad = LoadedRewarded();
    ad->Show();
    Frame();
    const auto texts = drawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TEST AD"), texts.end());
    // One frame into the 2 s video about 1.98 s remain, and the countdown shows that as 2.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward in 2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Close"), texts.end());
    EXPECT_EQ(platform::Screen::reservedBottom(), HouseAds::BannerHeightPx())
        << "kept under the advert";
    // The test still holds the banner and the rewarded ad, so it is the end of the service itself
    // that gives the strip back. The reset in TearDown then finds an empty pointer and does
    // nothing.
    ads.reset();
    EXPECT_EQ(platform::Screen::reservedBottom(), 0) << "given back with the service";
}

}  // namespace
