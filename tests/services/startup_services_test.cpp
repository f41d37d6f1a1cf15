/*
 * Checks that the game manager's set-up starts the adverts, the banner and the attribution kit,
 * and that running it again starts nothing twice. The fixture puts fake advert kits into the
 * shared SdkHub before a test runs, so Init reaches the fakes and their counters show what was
 * asked for. A separate table checks the format of the attribution app token.
 */
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "core/pre_game_scene.h"
#include "platform/sdk/attribution.h"
#include "services/ads_ctrl.h"
#include "services/services_test_env.h"
#include "ui/ui_root_ctrl.h"

namespace {

using namespace services_test;

class StartupServicesTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Whether attribution has started is static state that outlives a test, so it is cleared
        // on both sides. A start left over would turn the first Init into the "already started"
        // case.
        sdk::Attribution::ResetForTests();
        display = std::make_shared<FakeDisplayAds>();
        video = std::make_shared<FakeVideoAds>();
        sdk::SdkHub::SetDisplayAds(display);
        sdk::SdkHub::SetVideoAds(video);
    }
    void TearDown() override {
        sdk::Attribution::ResetForTests();
        ServicesTest::TearDown();
    }
    std::shared_ptr<FakeDisplayAds> display;
    std::shared_ptr<FakeVideoAds> video;
};

TEST_F(StartupServicesTest, FirstSceneStartsAdvertsBannerAndAttributionOnce) {
    // The first scene's objects, without their templates (only the manager's part is looked at).
    auto* obj = world->CreateObject("PreGameScene");
    auto* pregame = obj->AddComponent<game::PreGameScene>();
    auto* ui = obj->AddComponent<game::UiRootCtrl>();
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);

    mgr->Init(*pregame, *ui);
    EXPECT_TRUE(mgr->adsCtrl().initialized());
    EXPECT_EQ(display->initializes, 1);
    // Fatal on a mismatch, because the next line indexes the first banner.
    ASSERT_EQ(display->banners.size(), 1u) << "the banner is requested at start-up";
    EXPECT_EQ(display->banners[0]->loads, 1);
    EXPECT_EQ(video->initializes.size(), 1u);
    EXPECT_TRUE(sdk::Attribution::started());
    EXPECT_EQ(LinesContaining("attribution: started (production, log level info"), 1);
    EXPECT_EQ(LinesContaining("abcdef123456"), 0) << "the app token is not logged";

    // Whoever calls it again gets no second set-up.
    mgr->Init(*pregame, *ui);
    EXPECT_EQ(display->initializes, 1);
    // The line from the second call reads "already started", which does not contain this text, so
    // the count stays at 1.
    EXPECT_EQ(LinesContaining("attribution: started"), 1);
    EXPECT_EQ(LinesContaining("attribution: already started"), 1);
}

TEST(AttributionToken, OnlyTwelveLowerCaseLettersAndDigits) {
    struct Case {
        const char* token;
        bool ok;
    };
    // The bad tokens break the rule in different ways: 11 characters, upper case, a dash in
    // twelfth place, nothing at all.
    for (const Case c :
         {Case{"abcdef123456", true}, Case{"abcdef12345", false}, Case{"ABCDEF123456", false},
          Case{"abcdef12345-", false}, Case{"", false}}) {
        EXPECT_EQ(platform::sdk::Attribution::IsValidAppToken(c.token), c.ok) << c.token;
    }
}

}  // namespace
