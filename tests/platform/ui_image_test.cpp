// UI drawn on the software renderer, checked pixel by pixel: the way the window and the
// screenshots show it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/frame_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/custom_geometry_widget.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;
using platform::render::Image;

// Renders widgets into a 360 × 640 software canvas and samples single pixels of the result. Tests
// add widgets below the fixture's root, call Draw for one renderer frame and its captured image,
// and look up canvas points through At, which converts them to window pixels. The sprites are flat
// colours from the shared SpriteAtlas, filled in SetUp and emptied in TearDown, so a sampled pixel
// tells which texture, or the black background, is there. The last test instead takes the whole
// world through FrameRenderer and a PNG file.
constexpr glm::u8vec4 kImageBlack{0, 0, 0, 255};
constexpr glm::u8vec4 kImageRed{255, 0, 0, 255};
constexpr glm::u8vec4 kImageGreen{0, 255, 0, 255};
constexpr glm::u8vec4 kImageYellow{255, 255, 0, 255};

std::shared_ptr<render::Texture> Solid(int w, int h, glm::u8vec4 c) {
    Image img(w, h);
    img.Fill(c);
    return std::make_shared<render::Texture>(std::move(img));
}

// 32 × 32: an 8-pixel green frame round a yellow middle.
std::shared_ptr<render::Texture> Framed() {
    Image img(32, 32);
    // The middle spans texels 8 to 23 on both axes, 16 × 16 in all.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.Set(x, y, (x < 8 || x >= 24 || y < 8 || y >= 24) ? kImageGreen : kImageYellow);
    return std::make_shared<render::Texture>(std::move(img));
}

class UiImageTest : public UiTest {
  protected:
    // The base runs first because it saves the old screen size and sets 720 × 1280; the half-size
    // window must come after that or it would be overwritten.
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(360, 640);  // half the canvas: 0.5 pixels per unit
        SpriteAtlas::Clear();
        SpriteAtlas::Register("red", Solid(8, 8, kImageRed));
        // The border must equal the 8-pixel frame that Framed paints, or slicing would cut through
        // the green.
        SpriteAtlas::Register("frame", Framed(), Border{8, 8, 8, 8});
    }
    void TearDown() override {
        SpriteAtlas::Clear();
        UiTest::TearDown();
    }
    // Reads the widgets as they stand, without stepping the world, so a setter followed by another
    // Draw is enough to see its effect. The opaque black clear is what kImageBlack is compared
    // with.
    Image Draw() {
        renderer.BeginFrame(glm::vec4(0, 0, 0, 1));
        root->Draw(renderer.overlay());
        renderer.EndFrame();
        return canvas.Capture();
    }
    // The window pixel of a canvas point.
    static glm::ivec2 Px(Vector2 canvas) {
        // Canvas y grows upwards and window y downwards, hence the minus: (-200, 400) becomes
        // pixel (80, 120).
        return {static_cast<int>(180 + canvas.x * 0.5f), static_cast<int>(320 - canvas.y * 0.5f)};
    }
    static glm::u8vec4 At(const Image& img, Vector2 canvas) {
        const glm::ivec2 p = Px(canvas);
        return img.At(p.x, p.y);
    }

    // Order matters: the renderer is built from the canvas and the text renderer, so both are
    // declared before it and outlive it.
    render::SoftwareCanvas canvas{360, 640};
    render::TextRenderer text;
    render::Renderer renderer{{.sdl = canvas.renderer(), .text = &text}};
};

TEST_F(UiImageTest, SpritesLandWhereTheCanvasPutsThem) {
    ASSERT_TRUE(canvas.IsValid());
    // Centred on its position, the sprite covers x -300 to -100 and y 350 to 450.
    auto* s = Add<SpriteWidget>("s", {-200, 400}, {200, 100});
    s->SetSpriteName("red");
    const Image img = Draw();
    EXPECT_EQ(At(img, {-200, 400}), kImageRed);
    EXPECT_EQ(At(img, {-290, 440}), kImageRed);
    EXPECT_EQ(At(img, {-200, 470}), kImageBlack);  // above it
    EXPECT_EQ(At(img, {0, 400}), kImageBlack);     // right of it
    // The pivot moves the rectangle: bottom-left at the position.
    s->SetPivot({0, 0});
    // The rectangle is now x -200 to 0, y 400 to 500. The second point lay inside the old one, so
    // black there shows that the sprite moved and did not just grow.
    const Image moved = Draw();
    EXPECT_EQ(At(moved, {-190, 410}), kImageRed);
    EXPECT_EQ(At(moved, {-210, 390}), kImageBlack);
}

TEST_F(UiImageTest, SlicedKeepsItsFrameAndFilledShowsItsPart) {
    auto* b = Add<SpriteWidget>("b", {0, 0}, {400, 200});
    b->SetSpriteName("frame");
    b->SetType(SpriteType::Sliced);
    auto* bar = Add<SpriteWidget>("bar", {0, -400}, {400, 40});
    bar->SetSpriteName("red");
    bar->SetType(SpriteType::Filled);
    // A quarter of 400 units fills x -200 to -100, so -150 is red and -90 is already empty.
    bar->SetFillAmount(0.25f);
    const Image img = Draw();
    // Border 8 texture pixels = 8 canvas units = 4 window pixels, at every edge.
    const glm::ivec2 tl = Px({-200, 100});
    EXPECT_EQ(img.At(tl.x + 1, tl.y + 1), kImageGreen);
    EXPECT_EQ(img.At(tl.x + 2, tl.y + 50), kImageGreen);   // left edge, halfway down
    // Plain stretching would make the frame a quarter of the width, 50 window pixels, and this
    // point would still be green.
    EXPECT_EQ(img.At(tl.x + 6, tl.y + 50), kImageYellow);  // just inside the frame
    EXPECT_EQ(At(img, {0, 0}), kImageYellow);
    EXPECT_EQ(At(img, {-150, -400}), kImageRed);   // the first quarter of the bar
    EXPECT_EQ(At(img, {-90, -400}), kImageBlack);  // past it
    EXPECT_EQ(At(img, {150, -400}), kImageBlack);
}

TEST_F(UiImageTest, PanelAlphaAndDisabledButtonsTintTheirWidgets) {
    SceneObject* faded = world.CreateObject("faded", &rootObject->transform());
    faded->AddComponent<Panel>()->SetAlpha(0.5f);
    Add<SpriteWidget>("half", {-200, 0}, {100, 100}, faded)->SetSpriteName("red");
    auto* grey = Add<SpriteWidget>("grey", {200, 0}, {100, 100});
    grey->SetSpriteName("red");
    // Button's own SetEnabled greys the widget on the same object; switching off the component is
    // a different call, Component::SetEnabled.
    grey->sceneObject().AddComponent<Button>()->SetEnabled(false);
    const Image img = Draw();
    // Half of 255 over black is 127.5; the tolerance of 3 absorbs rounding.
    EXPECT_NEAR(At(img, {-200, 0}).r, 128, 3);
    EXPECT_NEAR(At(img, {200, 0}).r, 128, 3);
    EXPECT_EQ(At(img, {200, 0}).g, 0);
}

TEST_F(UiImageTest, ClippingPanelsCutWhatLeavesThem) {
    SceneObject* view = world.CreateObject("view", &rootObject->transform());
    view->AddComponent<Panel>()->SetClipping(true, {200, 200});
    Add<SpriteWidget>("row", {0, 0}, {600, 100}, view)->SetSpriteName("red");
    const Image img = Draw();
    // The clip reaches x -100 to 100 while the row runs from -300 to 300, so 150 is on the row but
    // cut away.
    EXPECT_EQ(At(img, {90, 0}), kImageRed);
    EXPECT_EQ(At(img, {150, 0}), kImageBlack);
}

TEST_F(UiImageTest, LabelsDrawHangulWhereTheyAreAligned) {
    ASSERT_TRUE(text.IsReady());
    auto* l = Add<Label>("l", {0, 200}, {600, 100});
    l->SetText("대시라인");
    l->SetFontSize(60);
    l->SetAlignment(render::TextAlign::Left);
    // Counts pixels in half-open ranges, taking only those with red above 128, so faint
    // antialiased edges are left out.
    auto inkIn = [](const Image& img, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (img.At(x, y).r > 128) ++n;
        return n;
    };
    const glm::ivec2 tl = Px({-300, 250}), br = Px({300, 150});
    // The label's box is x 30 to 330 in window pixels, so mid is 180. The 60-pixel margins below
    // let the text reach a little past the middle.
    const int mid = (tl.x + br.x) / 2;
    Image img = Draw();
    EXPECT_GT(inkIn(img, tl.x, mid, tl.y, br.y), 50);  // left aligned: ink in the left half
    EXPECT_EQ(inkIn(img, mid + 60, br.x, tl.y, br.y), 0);
    l->SetAlignment(render::TextAlign::Right);
    img = Draw();
    EXPECT_EQ(inkIn(img, tl.x, mid - 60, tl.y, br.y), 0);
    EXPECT_GT(inkIn(img, mid, br.x, tl.y, br.y), 50);
    // Twice the window, twice the type: the same text covers about four times the pixels.
    const int small = inkIn(img, 0, 360, 0, 640);
    // The root takes its scale from Screen, not from the canvas drawn on, so the size has to
    // change before the second renderer draws.
    Screen::SetSize(720, 1280);
    render::SoftwareCanvas big(720, 1280);
    render::Renderer r2{{.sdl = big.renderer(), .text = &text}};
    r2.BeginFrame(glm::vec4(0, 0, 0, 1));
    root->Draw(r2.overlay());
    r2.EndFrame();
    const int large = inkIn(big.Capture(), 0, 720, 0, 1280);
    // Antialiasing keeps the ratio from being exactly four, hence bounds of three and five.
    EXPECT_GT(large, small * 3);
    EXPECT_LT(large, small * 5);
}

TEST_F(UiImageTest, CustomGeometryAndRadialFillsDrawTheirShapes) {
    // The vertices are offsets from the widget's position, and the shape is drawn although the
    // widget's size is zero. The point (-140, 60) is (60, 60) from it, beyond the slanted edge.
    auto* g = Add<CustomGeometryWidget>("tri", {-200, 0}, {0, 0});
    const Color green{0, 1, 0, 1};
    // A right triangle: the lower-left half of a 200-unit square.
    g->SetGeometry({{{-100, -100}, green, {}}, {{100, -100}, green, {}}, {{-100, 100}, green, {}}});
    auto* pie = Add<SpriteWidget>("pie", {200, 0}, {200, 200});
    pie->SetSpriteName("red");
    pie->SetType(SpriteType::Filled);
    pie->SetFillDirection(FillDirection::Radial360);
    pie->SetFillAmount(0.25f);  // the upper-right quarter
    const Image img = Draw();
    EXPECT_EQ(At(img, {-260, -60}), kImageGreen);
    EXPECT_EQ(At(img, {-140, 60}), kImageBlack);
    EXPECT_EQ(At(img, {250, 50}), kImageRed);
    EXPECT_EQ(At(img, {150, 50}), kImageBlack);
    EXPECT_EQ(At(img, {250, -50}), kImageBlack);
}

TEST_F(UiImageTest, ScreenshotsOfTheWorldShowTheUi) {
    Add<SpriteWidget>("s", {0, 0}, {200, 200})->SetSpriteName("red");
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("dashline_ui_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(FrameRenderer::RenderToPng(world, file));
    const auto img = render::PngFile::Read(file);
    // The file and the shared renderer are released before the assertions below, which may leave
    // the test early.
    std::filesystem::remove(file);
    FrameRenderer::Release();
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->width(), 360);
    EXPECT_EQ(img->At(180, 320), kImageRed);
    // Compared with red only, since this path does not use the black clear of Draw.
    EXPECT_NE(img->At(10, 10), kImageRed);
}

}  // namespace
