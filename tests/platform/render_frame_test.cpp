// Whole frames on the software renderer, checked pixel by pixel.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/post_process_pass.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"

namespace {

using namespace platform::render;

constexpr glm::u8vec4 kRed{255, 0, 0, 255};
constexpr glm::u8vec4 kBlue{0, 0, 255, 255};

// Render items hold raw pointers to this box and these materials, so a scene must outlive every
// draw that uses it.
struct FrameScene {
    Material red{"Unlit/VertexColor"}, blue{"Unlit/VertexColor"};
    Mesh box = MeshBuilder::Box({1, 1, 1});
    FrameScene() {
        red.SetColor("_Color", {1, 0, 0, 1});
        blue.SetColor("_Color", {0, 0, 1, 1});
    }
};

// Sets the camera five units in front of the origin, looking along +z over opaque black. The frame
// keeps only a view of the items, so pass a named array that lives until the frame is drawn. Tests
// that need a sky, a viewport or passes change the returned copy.
CameraFrame Camera(std::span<const RenderItem> items) {
    CameraFrame f;
    f.camera.position = {0, 0, -5};
    f.camera.clear = ClearMode::SolidColor;
    f.camera.backgroundColor = {0, 0, 0, 1};
    f.items = items;
    return f;
}

class RenderFrameTest : public ::testing::Test {
  protected:
    // Must stay above the renderer, whose initialiser asks the canvas for its SDL renderer.
    // Members are built in declaration order and destroyed in reverse, so the canvas also outlives
    // its user.
    SoftwareCanvas canvas{160, 240};
    Renderer renderer{{.sdl = canvas.renderer()}};

    Image Draw(const CameraFrame& frame) {
        renderer.BeginFrame();
        renderer.DrawCamera(frame);
        renderer.EndFrame();
        return canvas.Capture();
    }
};

TEST_F(RenderFrameTest, RedBoxInTheMiddleIsRedThere) {
    ASSERT_TRUE(canvas.IsValid());
    FrameScene s;
    const RenderItem items[] = {{&s.box, glm::mat4(1), &s.red}};
    const Image img = Draw(Camera(items));
    // One unit spans about 42 pixels at distance 5, so about 46 at the box's front face, 4.5 away.
    // The face therefore fills columns 57 to 103 and rows 97 to 143, which holds both red points
    // and neither black one.
    EXPECT_EQ(img.At(80, 120), kRed);
    EXPECT_EQ(img.At(75, 115), kRed);
    EXPECT_EQ(img.At(5, 5), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.At(80, 20), glm::u8vec4(0, 0, 0, 255));
    // Moved right in the world, it shows on the right of the image.
    const RenderItem moved[] = {{&s.box, MeshBuilder::Trs({1.2f, 0, 0}), &s.red}};
    const Image right = Draw(Camera(moved));
    // A shift of 1.2 units is about 55 pixels at the front face, which now spans columns 112 to
    // 158: the centre is empty and column 120 is covered.
    EXPECT_EQ(right.At(80, 120), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(right.At(120, 120), kRed);
}

TEST_F(RenderFrameTest, NearerBoxCoversFartherWhateverTheOrder) {
    FrameScene s;
    // The blue box is three times as large but its front is 6.5 units away, so it covers rows 72
    // to 168, against 97 to 143 for the red one. Row 120 tests the overlap and row 85 the part of
    // the blue box left showing.
    const RenderItem nearFirst[] = {
        {&s.box, MeshBuilder::Trs({0, 0, 0}), &s.red},
        {&s.box, MeshBuilder::Trs({0.3f, 0, 3}, glm::quat(1, 0, 0, 0), glm::vec3(3)), &s.blue}};
    const RenderItem farFirst[] = {nearFirst[1], nearFirst[0]};
    for (auto items :
         {std::span<const RenderItem>(nearFirst), std::span<const RenderItem>(farFirst)}) {
        const Image img = Draw(Camera(items));
        EXPECT_EQ(img.At(80, 120), kRed);
        EXPECT_EQ(img.At(80, 85), kBlue);  // the big far box shows above the near one
    }
}

TEST_F(RenderFrameTest, SkyGradientRunsFromTopToHorizon) {
    Material sky("Sky/Gradient");
    sky.SetColor("_Color", {0, 0, 1, 1});
    sky.SetColor("_Color2", {1, 1, 1, 1});
    // Half of 240 rows puts the horizon at row 120. Row 60 is then an even mix of blue and white,
    // with red near 128, and row 200 lies below the horizon, where the second colour stays
    // constant.
    sky.SetFloat("_Horizon", 0.5f);
    CameraFrame f = Camera({});
    f.camera.clear = ClearMode::Sky;
    f.sky = &sky;
    const Image img = Draw(f);
    EXPECT_LE(img.At(80, 0).r, 3);
    EXPECT_GE(img.At(80, 0).b, 252);
    const glm::u8vec4 mid = img.At(80, 60);  // halfway to the horizon
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_EQ(img.At(80, 200), glm::u8vec4(255, 255, 255, 255));
    // Without a sky material the background colour is used.
    f.sky = nullptr;
    f.camera.backgroundColor = {0, 1, 0, 1};
    EXPECT_EQ(Draw(f).At(80, 0), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RenderFrameTest, CamerasDrawOnlyIntoTheirViewport) {
    FrameScene s;
    const RenderItem items[] = {
        {&s.box, MeshBuilder::Trs({0, 0, 15}, glm::quat(1, 0, 0, 0), glm::vec3(20)), &s.red}};
    CameraFrame left = Camera(items);
    left.camera.rect = {0, 0, 0.5f, 1};
    CameraFrame right = Camera({});
    right.camera.rect = {0.5f, 0, 0.5f, 1};
    right.camera.backgroundColor = {0, 0, 1, 1};
    // No camera clears to this green, so it would show through any gap between the two viewports.
    renderer.BeginFrame({0, 1, 0, 1});
    renderer.DrawCamera(left);
    renderer.DrawCamera(right);
    renderer.EndFrame();
    const Image img = canvas.Capture();
    EXPECT_EQ(img.At(10, 120), kRed);
    // Columns 79 and 80 are the last of the left half and the first of the right. The right camera
    // draws second, so a background fill that strayed over the border would turn this pixel blue.
    EXPECT_EQ(img.At(79, 120), kRed);
    EXPECT_EQ(img.At(80, 120), kBlue);
    EXPECT_EQ(img.At(150, 10), kBlue);
    EXPECT_EQ(renderer.stats().cameras, 2);
}

TEST_F(RenderFrameTest, OverlayDrawsAboveTheCamerasAndHonoursClips) {
    FrameScene s;
    const RenderItem items[] = {{&s.box, glm::mat4(1), &s.red}};
    renderer.BeginFrame();
    renderer.overlay().FillRect({70, 110, 20, 20}, {0, 1, 0, 1});  // recorded before the camera
    renderer.DrawCamera(Camera(items));
    renderer.overlay().PushClip({0, 0, 40, 40});
    renderer.overlay().FillRect({0, 0, 160, 240}, {1, 1, 1, 0.5f});
    renderer.overlay().PopClip();
    const SDL_Vertex tri[3] = {{{100, 200}, {0, 0, 255, 255}, {0, 0}},
                               {{140, 200}, {0, 0, 255, 255}, {0, 0}},
                               {{120, 230}, {0, 0, 255, 255}, {0, 0}}};
    // Recorded after PopClip and far outside the 40-pixel clip, so the triangle shows only if the
    // pop really restored drawing to the whole target.
    renderer.overlay().DrawGeometry(tri);
    renderer.EndFrame();
    const Image img = canvas.Capture();
    EXPECT_EQ(img.At(80, 120), glm::u8vec4(0, 255, 0, 255));
    // Inside the box but above the green rectangle, which starts at row 110, so the overlay hides
    // only what it covers.
    EXPECT_EQ(img.At(75, 100), kRed);
    EXPECT_NEAR(img.At(10, 10).r, 128, 2);  // half-white over black, inside the clip
    EXPECT_EQ(img.At(50, 50), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.At(120, 210), kBlue);
    EXPECT_TRUE(renderer.overlay().empty());  // cleared for the next frame
}

TEST_F(RenderFrameTest, TexturedQuadShowsItsImageUpright) {
    Image pixels(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) pixels.Set(x, y, y < 2 ? kRed : kBlue);  // red on top
    }
    auto texture = std::make_shared<Texture>(pixels);
    Material mat("Unlit/Texture");
    // The material shares ownership of the texture, so the later SetImage on the same object must
    // take effect without setting it on the material again.
    mat.SetTexture("_MainTex", texture);
    const Mesh quad = MeshBuilder::Quad(4, 4);
    const RenderItem items[] = {{&quad, glm::mat4(1), &mat}};
    // The quad covers rows 37 to 203. SDL's software renderer spreads texture coordinates over
    // size - 1 texels, so the halves meet a little below the middle; look well inside each.
    Image img = Draw(Camera(items));
    EXPECT_EQ(img.At(80, 78), kRed);
    EXPECT_EQ(img.At(80, 178), kBlue);
    // New pixels reach the screen on the next frame.
    pixels.Fill({0, 255, 0, 255});
    texture->SetImage(pixels);
    img = Draw(Camera(items));
    EXPECT_EQ(img.At(80, 78), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RenderFrameTest, SpritesAreTintedAndPlaced) {
    Image white(8, 8);
    white.Fill({255, 255, 255, 255});
    const Texture sprite(white);
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.overlay().DrawSprite(sprite, nullptr, {10, 10, 40, 20}, {1, 0, 0, 1});
    renderer.overlay().DrawSprite(sprite, nullptr, {100, 100, 20, 20}, {0, 0, 1, 0.5f});
    renderer.EndFrame();
    const Image img = canvas.Capture();
    // The sprite covers columns 10 to 49 and rows 10 to 29. These two points lie just inside
    // opposite corners, and column 52 just past the right edge.
    EXPECT_EQ(img.At(12, 12), kRed);
    EXPECT_EQ(img.At(48, 28), kRed);
    EXPECT_EQ(img.At(52, 12), glm::u8vec4(0, 0, 0, 255));
    EXPECT_NEAR(img.At(110, 110).b, 128, 2);  // half-transparent blue over black
    EXPECT_EQ(img.At(110, 110).r, 0);
}

class InvertPass : public PostProcessPass {
  public:
    void Apply(Image& image) override {
        ++calls;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const glm::u8vec4 p = image.At(x, y);
                // Alpha is kept as it is; inverting it too would turn opaque pixels fully
                // transparent.
                image.Set(x, y, {255 - p.r, 255 - p.g, 255 - p.b, p.a});
            }
        }
    }
    int calls = 0;
};

TEST_F(RenderFrameTest, PassesRunOnTheirCameraImageOnly) {
    FrameScene s;
    const RenderItem items[] = {{&s.box, glm::mat4(1), &s.red}};
    InvertPass invert;
    PostProcessPass* passes[] = {&invert};
    CameraFrame top = Camera(items);
    // The rectangle's y runs upwards from the bottom, so 0.5 to 1 is the top half, image rows 0 to
    // 119. The box is then centred on row 60.
    top.camera.rect = {0, 0.5f, 1, 0.5f};
    top.passes = passes;
    renderer.BeginFrame({0, 0, 1, 1});
    renderer.DrawCamera(top);
    renderer.EndFrame();
    const Image img = canvas.Capture();
    EXPECT_EQ(invert.calls, 1);
    EXPECT_EQ(img.At(80, 60), glm::u8vec4(0, 255, 255, 255));  // red turned cyan
    EXPECT_EQ(img.At(5, 5), glm::u8vec4(255, 255, 255, 255));  // black turned white
    // Still the frame's own clear colour. Had the pass run on the whole target, this blue would
    // have become yellow.
    EXPECT_EQ(img.At(80, 200), kBlue);  // the bottom half is not the camera's
}

}  // namespace
