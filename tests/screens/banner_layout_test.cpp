// The advert banner belongs to the game's rectangle: right under the fitted canvas and as wide
// as it, in every window shape, with the letterbox bars around the two together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/scene/world.h"
#include "platform/sdk/house_ads.h"
#include "platform/time/time.h"
#include "platform/ui/ui_root.h"

namespace {

using namespace platform;
using namespace platform::sdk;

class BannerLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Input::BeginFrame();
        ads = HouseAds::Create(HouseAdsDef{.loadLatencySec = 0.1,
                                           .fillRate = 1.0,
                                           .videoSec = 1,
                                           .interstitialSec = 1,
                                           .skipAfterSec = 1,
                                           .seed = 3});
        banner = ads->CreateBanner("unit", AdPosition::Bottom);
        banner->LoadAd();
    }
    void TearDown() override {
        banner.reset();
        ads.reset();
        world.Shutdown();
        Screen::SetSize(540, 960);
        Input::BeginFrame();
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame(1.0 / 60);
            Input::BeginFrame();
            ads->Update(1.0 / 60);
        }
    }
    // The banner's dark strip: the first fill the overlays draw.
    SDL_FRect Strip() const {
        render::Overlay overlay;
        Graphics::DrawOverlays(overlay);
        for (const auto& c : overlay.commands())
            if (const auto* f = std::get_if<render::Overlay::FillCommand>(&c)) return f->rect;
        ADD_FAILURE() << "no banner drawn";
        return {};
    }

    World world;
    std::shared_ptr<HouseAds> ads;
    std::shared_ptr<BannerView> banner;
};

TEST_F(BannerLayoutTest, TheBannerSitsRightUnderTheGameAndIsAsWideAsIt) {
    struct Case {
        int w, h;
        const char* shape;
    };
    const Case cases[] = {
        {540, 960, "phone"}, {400, 960, "narrow"}, {360, 1000, "very narrow"}, {1280, 720, "wide"}};
    auto* root = world.CreateObject("Root")->AddComponent<ui::UiRoot>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Screen::SetSize(c.w, c.h);
        Frames(12);
        ASSERT_TRUE(ads->bannerShown());
        const SDL_FRect game = root->canvasOnScreen();
        const SDL_FRect strip = Strip();
        EXPECT_NEAR(strip.y, game.y + game.h, 0.5f) << "a gap between the game and its banner";
        EXPECT_NEAR(strip.x, game.x, 0.5f);
        EXPECT_NEAR(strip.w, game.w, 0.5f);
        EXPECT_NEAR(strip.h, static_cast<float>(HouseAds::BannerHeightPx()), 0.5f);
        // The letterbox stays: in a narrow window the bars lie above the game and below the
        // banner, equally.
        const float below = static_cast<float>(c.h) - (strip.y + strip.h);
        EXPECT_NEAR(below, game.y, 1.0f);
        if (std::string(c.shape).find("narrow") != std::string::npos) {
            EXPECT_GT(game.y, 10.0f);
        }
    }
}

}  // namespace
