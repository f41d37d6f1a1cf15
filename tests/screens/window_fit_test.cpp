// The picture in windows of every shape the game allows: the world shows exactly behind the UI
// canvas (above the advert banner's strip), so the top row (gold, gems, the gear) lies inside
// the picture, and real taps on it land on it; a world point's marker is drawn where the camera
// shows the point.
#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/ui/ui_root.h"
#include "screens/option_lobby_popup.h"
#include "screens_env.h"
#include "ui/ui_root_ctrl.h"
#include "util/window_limits.h"

namespace {

using game::GamePageType;
using platform::ui::Rect;

class WindowFitTest : public screens_test::ScreenTest {
  protected:
    void TearDown() override {
        banner.reset();
        ScreenTest::TearDown();
        platform::sdk::SdkHub::Reset();
        platform::Application::SetForceOnline(false);
        platform::Screen::SetSize(540, 960);
    }
    // The lobby in a window of that size, with the advert banner in and keeping its strip.
    void BootWithBanner(int w, int h) {
        platform::Screen::SetSize(w, h);
        platform::Application::SetForceOnline(true);
        Boot(GamePageType::Lobby);
        platform::sdk::SdkHub::Reset();
        platform::sdk::SdkHub::houseAds().Configure({.loadLatencySec = 0.1,
                                                     .fillRate = 1.0,
                                                     .videoSec = 0.5,
                                                     .interstitialSec = 0.5,
                                                     .skipAfterSec = 0.1});
        banner = platform::sdk::SdkHub::displayAds().CreateBanner(
            "banner", platform::sdk::AdPosition::Bottom);
        banner->LoadAd();
        StepSeconds(1);
        ASSERT_GT(platform::Screen::reservedBottom(), 0) << "the banner shows";
    }
    std::shared_ptr<platform::sdk::BannerView> banner;
    const platform::ui::UiRoot& Root() const {
        return *platform::ui::UiRoot::Of(ui->sceneObject());
    }
    // A widget's rectangle in window pixels (origin top-left).
    SDL_FRect OnScreen(const std::string& name) const {
        const platform::SceneObject* o = Find(name);
        const auto* w = o ? o->GetComponent<platform::ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << name;
        if (!w) return {};
        const Rect r = w->CanvasRect();
        const platform::Vector2 a = Root().CanvasToScreen({r.xMin(), r.yMax()});
        const platform::Vector2 b = Root().CanvasToScreen({r.xMax(), r.yMin()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Where the main camera draws the world, in window pixels (origin top-left).
    static SDL_FRect Picture() {
        const platform::Camera* cam = platform::Camera::main();
        EXPECT_NE(cam, nullptr);
        if (!cam) return {};
        const platform::render::PixelRect r = cam->state().PixelViewport();
        return {r.x, static_cast<float>(platform::Screen::height()) - r.y - r.height, r.width,
                r.height};
    }
};

TEST_F(WindowFitTest, TheTopRowLiesInsideThePictureAndTakesTapsInEveryWindowShape) {
    struct Case {
        int w, h;
        const char* shape;
    };
    const Case cases[] = {
        {540, 960, "the default window"},
        {450, 1000, "tall"},
        {420, 1010, "taller"},
        {1270, 700, "wide, at the smallest height"},
        {game::WindowLimits::kMinWidth, game::WindowLimits::kMinHeight, "the smallest window"},
        {1600, 1000, "wide"},
    };
    const char* topRow[] = {"GoldPill", "_goldSp", "_moneyLb", "GemPill",
                            "_gemSp",   "_gemLb",  "_optionBt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ": " + c.shape);
        BootWithBanner(c.w, c.h);
        // The world's picture is the canvas's rectangle.
        const SDL_FRect pic = Picture();
        const SDL_FRect canvas = Root().canvasOnScreen();
        EXPECT_NEAR(pic.x, canvas.x, 1.0f);
        EXPECT_NEAR(pic.y, canvas.y, 1.0f);
        EXPECT_NEAR(pic.w, canvas.w, 1.0f);
        EXPECT_NEAR(pic.h, canvas.h, 1.0f);
        Shot("window_fit_" + std::to_string(c.w) + "x" + std::to_string(c.h));
        for (const char* name : topRow) {
            const SDL_FRect r = OnScreen(name);
            EXPECT_GE(r.x, pic.x - 0.5f) << name << " hangs out of the picture's left edge";
            EXPECT_GE(r.y, pic.y - 0.5f) << name << " hangs over the picture's top edge";
            EXPECT_LE(r.x + r.w, pic.x + pic.w + 0.5f)
                << name << " hangs out of the picture's right edge";
            EXPECT_LE(r.y + r.h, pic.y + pic.h + 0.5f) << name;
            // A real tap at its middle is taken by the UI (never a dash of the run).
            EXPECT_TRUE(TapAtCanvas(Root().ScreenToCanvas({r.x + r.w / 2, r.y + r.h / 2}))) << name;
            EXPECT_FALSE(scene->isDash()) << "a tap on " << name << " dashed";
        }
        // The tap on the gear opened the settings.
        Step(2);
        EXPECT_NE(world->FindObjectOfType<game::OptionLobbyPopup>(), nullptr)
            << "the gear opens the settings";
    }
}

// A runner's tag follows the runner where the player sees it, the banner's strip and the bands
// included: the point the main camera shows a world point at is the point the UI maps it to.
TEST_F(WindowFitTest, AWorldPointMapsOntoTheCanvasWhereTheCameraShowsIt) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{450, 1000}, std::pair{1270, 700}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        BootWithBanner(w, h);
        const platform::Camera* cam = platform::Camera::main();
        ASSERT_NE(cam, nullptr);
        const platform::Vector3 head =
            scene->_characterController->transform().position() + platform::Vector3(0, 1.7f, 0);
        const platform::Vector3 px = cam->WorldToScreenPoint(head);  // origin bottom-left
        const platform::Vector2 expected =
            Root().ScreenToCanvas({px.x, static_cast<float>(platform::Screen::height()) - px.y});
        const platform::Vector3 mapped = ui->WorldToLumoPoint(head);
        EXPECT_NEAR(mapped.x, expected.x, 2.0f);
        EXPECT_NEAR(mapped.y, expected.y, 2.0f);
    }
}

}  // namespace
