/*
 * Checks how a camera's view is fitted to the window and how the screen's insets turn into a
 * usable area. In automatic mode the component only rewrites its own aspect pair; in fixed mode it
 * keeps the pair and letterboxes the camera instead. The fitting tests set the window, build a
 * camera with the component, step the world and read both back. The ratio and inset tests need no
 * camera and call static functions once the screen is set.
 */
#include "util/camera_resolution.h"

#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "util/safe_area_screen.h"

namespace {

using game::CameraResolution;
using platform::Screen;

class ScreenFitTest : public ::testing::Test {
  protected:
    // Window size and insets are static, and one test leaves the window at 0x0, so both are
    // restored for whatever runs next.
    void TearDown() override {
        world.Shutdown();
        Screen::SetSize(540, 960);
        Screen::SetSafeArea(0, 0);
    }
    platform::World world;
};

// The key r is the long side over the short one, times 100 and cut to a whole number: 2340 / 1080
// = 2.1667 gives 216, hence 19.5:9. A ratio missing from the table leaves the pair as it started.
// The windows here are all landscape, so the order of the result follows the pair's own starting
// order, not the window's.
TEST_F(ScreenFitTest, AutomaticModeRecordsTheAspectStepsInTheCurrentOrientation) {
    struct Case {
        int w, h;
        float longStep, shortStep;
    };
    const Case cases[] = {
        {1920, 1080, 16, 9},     // r = 177: not in the table
        {2340, 1080, 19.5f, 9},  // r = 216
        {2400, 1080, 20, 9},     // r = 222
        {2048, 1536, 4, 3},      // r = 133
        {1280, 800, 16, 10},     // r = 160
        {2560, 1080, 16, 9},     // r = 237: not in the table
        {2520, 1080, 21, 9},     // r = 233
    };
    for (const Case& c : cases) {
        for (const bool portraitPair : {false, true}) {
            Screen::SetSize(c.w, c.h);
            platform::SceneObject* obj = world.CreateObject("Main Camera");
            obj->SetActive(false);  // set up before it wakes, as a template does
            auto* cam = obj->AddComponent<platform::Camera>();
            // Copied before the fit is added, so a later change to the rect would show.
            const platform::render::ViewportRect before = cam->settings.rect;
            auto* fit = obj->AddComponent<CameraResolution>();
            fit->isAuto = true;
            fit->widthAspect = portraitPair ? 9.0f : 16.0f;
            fit->heightAspect = portraitPair ? 16.0f : 9.0f;
            obj->SetActive(true);
            world.Step(1.0 / 60);
            EXPECT_FLOAT_EQ(fit->widthAspect, portraitPair ? c.shortStep : c.longStep)
                << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(fit->heightAspect, portraitPair ? c.longStep : c.shortStep)
                << c.w << "x" << c.h;
            EXPECT_EQ(fit->HeightAdd(), 0);
            EXPECT_EQ(fit->WidthAdd(), 0);
            EXPECT_EQ(cam->settings.rect.height, before.height)
                << "automatic mode leaves the camera alone";
            // 0 means that no aspect was forced; fixed mode writes the ratio here.
            EXPECT_EQ(cam->settings.aspect, 0);
            world.DestroyImmediate(obj);
        }
    }
}

// Each side is divided by its aspect step, and the smaller quotient sets the scale. For 9:16 on
// 1080x2340 that is 120 against 146.25, so the view keeps 0.8205 of the height, heightAdd is
// -0.1795 and the view starts at y = 0.0897.
TEST_F(ScreenFitTest, FixedModeLetterboxesTheCameraCentred) {
    struct Case {
        int w, h;
        float wAspect, hAspect;
        float heightAdd, widthAdd;
        platform::render::ViewportRect rect;
    };
    const Case cases[] = {
        // 16:9 on a tall portrait phone: w = 67.5, h = 260, a thin strip across the middle.
        {1080, 2340, 16, 9, 67.5f / 260 - 1, 0, {0, (1 - 67.5f / 260) / 2, 1, 67.5f / 260}},
        // The game's own 9:16 on the same phone: bars top and bottom.
        {1080,
         2340,
         9,
         16,
         120.0f / 146.25f - 1,
         0,
         {0, (1 - 120.0f / 146.25f) / 2, 1, 120.0f / 146.25f}},
        // 9:16 in a landscape window: bars left and right.
        {1280,
         720,
         9,
         16,
         0,
         45.0f / 142.2222f - 1,
         {(1 - 45.0f / 142.2222f) / 2, 0, 45.0f / 142.2222f, 1}},
        // Exactly the target aspect: the full view, nothing cut.
        {540, 960, 9, 16, 0, 0, {0, 0, 1, 1}},
        {1920, 1080, 16, 9, 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        platform::SceneObject* obj = world.CreateObject("Main Camera");
        obj->SetActive(false);
        auto* cam = obj->AddComponent<platform::Camera>();
        auto* fit = obj->AddComponent<CameraResolution>();
        fit->widthAspect = c.wAspect;
        fit->heightAspect = c.hAspect;
        obj->SetActive(true);
        // The fit must start from the window each time; starting from the already reduced rect
        // would shrink the view again on each frame.
        for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60);  // stable frame after frame
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(fit->HeightAdd(), c.heightAdd, 1e-4) << name;
        EXPECT_NEAR(fit->WidthAdd(), c.widthAdd, 1e-4) << name;
        EXPECT_LE(fit->HeightAdd(), 0);
        EXPECT_LE(fit->WidthAdd(), 0);
        EXPECT_NEAR(cam->settings.rect.x, c.rect.x, 1e-4) << name;
        EXPECT_NEAR(cam->settings.rect.y, c.rect.y, 1e-4) << name;
        EXPECT_NEAR(cam->settings.rect.width, c.rect.width, 1e-4) << name;
        EXPECT_NEAR(cam->settings.rect.height, c.rect.height, 1e-4) << name;
        EXPECT_FLOAT_EQ(cam->settings.aspect, c.wAspect / c.hAspect);
        world.DestroyImmediate(obj);
    }
    // The documented example, to four places.
    const CameraResolution::Fit f = CameraResolution::FixedFit(1080, 2340, 16, 9);
    // 0.2596 - 1 = -0.7404, and half of what is cut, 0.3702, lies on either side of the strip.
    EXPECT_NEAR(f.heightAdd, -0.7404, 1e-4);
    EXPECT_NEAR(f.height, 0.2596, 1e-4);
    EXPECT_NEAR(f.y, 0.3702, 1e-4);
    // An exact match is exactly zero, not a rounding error away.
    EXPECT_EQ(CameraResolution::FixedFit(540, 960, 9, 16).widthAdd, 0.0f);
    EXPECT_EQ(CameraResolution::FixedFit(540, 960, 9, 16).heightAdd, 0.0f);
}

// The camera is active from the start here and is not rebuilt, so the later step alone must pick
// up the new size: 45 / 142.22 = 0.3164 of the width.
TEST_F(ScreenFitTest, FixedModeFollowsAResizedWindow) {
    Screen::SetSize(540, 960);
    platform::SceneObject* obj = world.CreateObject("Main Camera");
    auto* cam = obj->AddComponent<platform::Camera>();
    auto* fit = obj->AddComponent<CameraResolution>();
    fit->widthAspect = 9;
    fit->heightAspect = 16;
    world.Step(1.0 / 60);
    EXPECT_EQ(cam->settings.rect.width, 1);
    Screen::SetSize(1280, 720);
    world.Step(1.0 / 60);
    EXPECT_NEAR(cam->settings.rect.width, 0.3164, 1e-3);
    EXPECT_LT(fit->WidthAdd(), 0);
}

// For 1080x1920 the value is 1.7778 * 16 / 9, about 3.16, not 1.78.
TEST_F(ScreenFitTest, ScreenRatioIsHeightOverWidthInSixteenNinths) {
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(CameraResolution::GetScreenResolutionRatio(), (1920.0f / 1080) * 16 / 9, 1e-5);
    Screen::SetSize(0, 0);
    EXPECT_EQ(CameraResolution::GetScreenResolutionRatio(), 0) << "no screen, no division by zero";
}

// The area is measured from the bottom edge: the bottom inset raises y and both insets shorten the
// height, so 88 and 34 give y = 34 and 2340 - 88 - 34 = 2218.
TEST_F(ScreenFitTest, SafeAreaInsets) {
    struct Case {
        int top, bottom;
        int topOffset, bottomOffset;
        float areaY, areaHeight;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 2340},       // a desktop: the whole screen
        {88, 0, 88, 0, 0, 2252},     // a notch
        {88, 34, 88, 34, 34, 2218},  // a notch and a home bar
        {0, 34, 0, 34, 34, 2306},
        {5000, 0, 2340, 0, 0, 0},  // a nonsense inset is clamped to the screen
    };
    for (const Case& c : cases) {
        Screen::SetSize(1080, 2340);
        Screen::SetSafeArea(c.top, c.bottom);
        const game::ScreenRect area = game::SafeAreaScreen::GetSafeArea();
        EXPECT_EQ(area.x, 0);
        EXPECT_EQ(area.width, 1080);
        EXPECT_EQ(area.y, c.areaY) << c.top << "/" << c.bottom;
        EXPECT_EQ(area.height, c.areaHeight) << c.top << "/" << c.bottom;
        EXPECT_EQ(game::SafeAreaScreen::GetTopOffsetY(), c.topOffset) << c.top << "/" << c.bottom;
        EXPECT_EQ(game::SafeAreaScreen::GetBottomOffsetY(), c.bottomOffset)
            << c.top << "/" << c.bottom;
    }
}

}  // namespace
