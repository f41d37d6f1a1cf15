// Fitting or matching the canvas to the window, and anchor offsets in window pixels.

#include <cmath>

#include "platform/ui/anchor.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

TEST_F(UiTest, TheCanvasFitsByDefaultOrFollowsTheWidthTheHeightOrABlend) {
    struct Case {
        int w, h;
        float match;  // < 0: fit
        float scale;
    };
    const Case cases[] = {
        {1080, 2340, -1, 1.5f},  // tall: fit is bound by the width
        {1080, 2340, 0, 1.5f},
        {1080, 2340, 1, 2340 / 1280.0f},
        {1080, 2340, 0.5f, std::sqrt(1.5f * 2340 / 1280.0f)},
        {1440, 1280, -1, 1},  // wide: fit is bound by the height
        {1440, 1280, 0, 2},
        {1440, 1280, 7, 1},  // clamped to 1
        {720, 1280, 0.3f, 1},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        if (c.match < 0)
            root->SetFit();
        else
            root->SetMatchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(root->pixelScale(), c.scale) << c.w << "x" << c.h << " match " << c.match;
        // The canvas stays centred and the two mappings stay each other's inverse.
        const Vector2 top = root->CanvasToScreen({0, 640});
        EXPECT_FLOAT_EQ(top.y, c.h * 0.5f - 640 * c.scale);
        const Vector2 back = root->ScreenToCanvas(top);
        EXPECT_NEAR(back.y, 640, 1e-3);
        const SDL_FRect on = root->canvasOnScreen();
        EXPECT_NEAR(on.x + on.w * 0.5f, c.w * 0.5f, 1e-3);
    }
}

TEST_F(UiTest, AnchorPixelOffsetsFollowTheScaleAndTheSafeAreaCanBeLeftToTheCaller) {
    SceneObject* o = world.CreateObject("pinned", &rootObject->transform());
    auto* a = o->AddComponent<Anchor>();
    a->side = AnchorSide::Top;
    a->pixelOffset = {40, -100};
    auto canvasPos = [&] { return CanvasTransform::Of(o->transform()).t; };
    Frame();
    EXPECT_EQ(canvasPos(), Vector2(40, 540));
    Screen::SetSize(1440, 2560);  // two pixels per unit now
    Frame();
    EXPECT_EQ(canvasPos(), Vector2(20, 590));

    Screen::SetSafeArea(200, 0);
    Frame();
    EXPECT_EQ(canvasPos(), Vector2(20, 490)) << "clear of the notch, then the offset";
    a->keepClearOfSafeArea = false;
    Frame();
    EXPECT_EQ(canvasPos(), Vector2(20, 590));
    Screen::SetSafeArea(0, 0);
}

}  // namespace
