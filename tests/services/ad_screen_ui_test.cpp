/*
 * Checks that a button under a full-screen house advert gets no taps until the advert ends. The
 * advert's time moves only with the Update calls made here, so the test decides when it loads and
 * when it closes.
 */
#include <gtest/gtest.h>

#include "platform/sdk/ad_screen.h"
#include "platform/sdk/house_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui_fixture.h"

namespace {

using namespace uitest;

class AdScreenUiTest : public UiTest {};

TEST_F(AdScreenUiTest, AFullScreenAdvertSwallowsTapsUntilItCloses) {
    int clicks = 0;
    auto* button = Add<SpriteWidget>("_okBt", {0, 0}, {720, 1280});
    button->sceneObject().AddComponent<Button>()->AddOnClick([&] { ++clicks; });

    auto ads = platform::sdk::HouseAds::Create({.loadLatencySec = 0, .videoSec = 1});
    auto ad = ads->CreateRewarded("unit");
    ad->LoadAd();
    ads->Update(1.0 / 60);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_TRUE(platform::sdk::AdScreen::IsShowingFullscreen());
    TapCanvas({0, -300});
    EXPECT_EQ(clicks, 0) << "the tap belongs to the advert";

    // 70 updates of 1/60 s make about 1.17 s, past the 1 s video.
    for (int i = 0; i < 70; ++i) ads->Update(1.0 / 60);
    ASSERT_FALSE(platform::sdk::AdScreen::IsShowingFullscreen());
    TapCanvas({0, -300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
