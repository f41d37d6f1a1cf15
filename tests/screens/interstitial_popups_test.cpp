// The interstitial between plays, reached through the buttons that end a play: the restart and
// home buttons of the in-run options and the home button of the game result popup. The local
// house adverts fill every load; the caller's bus message waits for the advert to be over.
#include <string>
#include <vector>

#include "core/event_handle_delegate.h"
#include "core/event_msg.h"
#include "data/resource_mgr.h"
#include "data/setting_loader.h"
#include "platform/sdk/analytics_sdk.h"
#include "reward_popup_env.h"
#include "screens/game_result_popup.h"
#include "screens/option_popup.h"
#include "state/battle_info.h"

namespace reward_test {
namespace {

using game::GameEventType;
using game::PopupBtType;
using game::PopupType;

// Stands in for the analytics service so that a test can read which adverts were reported as
// started; every other event is dropped.
struct RecordingAnalytics : platform::sdk::AnalyticsSdk {
    std::vector<std::string> adStarts;  // ad_type of every "ad_start"
    void SetUserId(const std::string&) override {}
    void CustomEvent(std::string_view name, const platform::sdk::AnalyticsParams& params) override {
        if (name != "ad_start") return;
        // A missing ad_type, or one that is not a string, is recorded as "?", so the event still
        // counts and a comparison with "Interstitial" fails instead of std::get throwing.
        auto it = params.find("ad_type");
        adStarts.push_back(it != params.end() && std::holds_alternative<std::string>(it->second)
                               ? std::get<std::string>(it->second)
                               : "?");
    }
    // No remote value exists here, so each setting keeps the caller's own default.
    std::string RemoteString(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    void SubscribeRemoteSettings(std::function<void()>, std::function<void()>) override {}
};

// The bus messages delivered, in order.
std::vector<GameEventType> g_delivered;
// A plain function with no access to the fixture, which is why the messages it records go into a
// namespace-level list.
void Deliver(const game::EventMsg& msg) {
    g_delivered.push_back(msg._evtType);
}

class InterstitialPopupsTest : public RewardPopupTest {
  protected:
    // The base SetUp runs first because the listeners are registered through `game`. The message
    // list outlives each test, so it is emptied here before anything can be delivered.
    void SetUp() override {
        RewardPopupTest::SetUp();
        analytics = std::make_shared<RecordingAnalytics>();
        platform::sdk::SdkHub::SetAnalytics(analytics);
        g_delivered.clear();
        for (GameEventType type : {GameEventType::Restart, GameEventType::GoToLobby})
            game->RegisterEventListener(type, game::EventListener::Function(&Deliver));
        StepSec(0.5);  // the interstitial loads
    }
    bool InterstitialOnScreen() const {
        return Ads().showing() == platform::sdk::HouseAds::Showing::Interstitial;
    }
    // Opens the popup and presses `button` once it is shown.
    void Press(PopupType type, const char* button,
               std::shared_ptr<game::PopupData> data = nullptr) {
        // The returned index is how the popup is found again after a frame has run. A failed
        // ASSERT below leaves only Press, so the calling test carries on to its own checks.
        const int32_t idx = mgr->ShowPopup(type, PopupBtType::kOk, std::move(data), nullptr);
        Step();
        game::Popup* p = Open(idx);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(StepUntil(
            [&] { return popup_test::FindIn(p->sceneObject(), button, true) != nullptr; }, 3))
            << button;
        Click(*p, button);
    }

    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(InterstitialPopupsTest, TheButtonsThatEndAPlayWaitForTheInterstitial) {
    struct Case {
        PopupType type;
        const char* button;
        GameEventType message;
    };
    // Two cases share GoToLobby but come from different popups, so each route to the lobby is
    // checked on its own.
    const Case cases[] = {
        {PopupType::OptionPopup, "RestartBt", GameEventType::Restart},
        {PopupType::OptionPopup, "HomeBt", GameEventType::GoToLobby},
        {PopupType::GameResultPopup, "_homeBt", GameEventType::GoToLobby},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::PopupManager::PopupTypeName(c.type)) + " " + c.button);
        // The checks below compare whole lists, so an entry left from the previous case would fail
        // this one.
        g_delivered.clear();
        analytics->adStarts.clear();
        StepSec(0.5);  // a fresh interstitial has loaded after the last one closed
        // Without this call the second and third cases would get no advert, as the next test shows
        // for a press with no run since the last one.
        info->Play();  // a run started: an advert is due
        Press(c.type, c.button,
              c.type == PopupType::GameResultPopup ? std::make_shared<game::IntPopupData>(42)
                                                   : nullptr);
        ASSERT_TRUE(StepUntil([&] { return InterstitialOnScreen(); }, 3))
            << "an interstitial is asked for";
        EXPECT_EQ(analytics->adStarts, std::vector<std::string>{"Interstitial"});
        // The bus delivers on a later frame, so a message sent too early needs these frames to
        // turn up; checking at once would miss it.
        StepSec(0.2);
        EXPECT_TRUE(g_delivered.empty()) << "the action waits for the advert";
        ASSERT_TRUE(StepUntil([&] { return !InterstitialOnScreen(); }));
        StepSec(0.2);
        // Comparing the whole list catches a missing message, a wrong one and a repeated one
        // alike.
        EXPECT_EQ(g_delivered, std::vector<GameEventType>{c.message})
            << "once the advert is over, once";
    }
}

TEST_F(InterstitialPopupsTest, WithoutANewRunTheButtonsGoOnAtOnce) {
    info->Play();
    Press(PopupType::OptionPopup, "RestartBt");
    ASSERT_TRUE(StepUntil([&] { return InterstitialOnScreen(); }, 3));
    ASSERT_TRUE(StepUntil([&] { return !InterstitialOnScreen(); }));
    // The Restart from the first press must arrive before the list is cleared, or it would be
    // counted with the GoToLobby expected below.
    StepSec(0.5);
    g_delivered.clear();
    analytics->adStarts.clear();

    Press(PopupType::OptionPopup, "HomeBt");  // adsCount is above 0 and no run since
    StepSec(0.2);
    EXPECT_FALSE(InterstitialOnScreen());
    EXPECT_TRUE(analytics->adStarts.empty());
    EXPECT_EQ(g_delivered, std::vector<GameEventType>{GameEventType::GoToLobby});
}

TEST_F(InterstitialPopupsTest, WithAdsCountZeroEveryPressAsks) {
    game::ResourceMgr::Instance()->settingLoader()._adsCount = 0;
    // The list is not cleared between presses, so its size follows the count: 1 after the first
    // press, 2 after the second.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // Gives the next interstitial time to load after the previous one has closed.
        StepSec(0.5);
        Press(PopupType::OptionPopup, "RestartBt");  // no run at all
        ASSERT_TRUE(StepUntil([&] { return InterstitialOnScreen(); }, 3));
        ASSERT_TRUE(StepUntil([&] { return !InterstitialOnScreen(); }));
        StepSec(0.2);
        EXPECT_EQ(g_delivered.size(), static_cast<size_t>(press));
    }
    EXPECT_EQ(analytics->adStarts, (std::vector<std::string>{"Interstitial", "Interstitial"}));
}

TEST_F(InterstitialPopupsTest, OfflineTheButtonGoesOnAtOnceWithoutAnAdvert) {
    // Set after SetUp has given an interstitial time to load, and a run is started next, so being
    // offline is what keeps the advert away.
    platform::Application::SetForceOffline(true);
    info->Play();
    Press(PopupType::OptionPopup, "RestartBt");
    EXPECT_EQ(g_delivered.size(), 0u) << "the bus delivers on a later frame";
    StepSec(0.2);
    EXPECT_FALSE(InterstitialOnScreen());
    EXPECT_TRUE(analytics->adStarts.empty());
    EXPECT_EQ(g_delivered, std::vector<GameEventType>{GameEventType::Restart});
    EXPECT_EQ(info->battleInfo().playTime().ticks(), 0)
        << "the request still restarts the counters";
}

}  // namespace
}  // namespace reward_test
