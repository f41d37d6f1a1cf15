// Under a large opaque overlay panel (a popup), the software renderer leaves out the scene's
// pixels and the overlay drawn before the panel there. Each case draws the same frame with that
// on and off and wants every pixel equal, and the cover found (or not) as the case says.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/post_process_pass.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"

namespace {

using namespace platform::render;

constexpr int kW = 160, kH = 240;

// A vertical gradient: every pixel opaque, no two rows alike (so it is copied, not filled).
Texture Gradient(uint8_t alpha) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.Set(
                x, y,
                {static_cast<uint8_t>(40 + 8 * y), 60, static_cast<uint8_t>(200 - 6 * y), alpha});
    return Texture(img);
}

Texture Plain(glm::u8vec4 colour) {
    Image img(8, 8);
    img.Fill(colour);
    return Texture(img);
}

// Boxes all over the screen (many cross the panel's edges), a textured quad across its top
// edge, a sky.
struct Scene {
    Material sky{"Sky/Gradient"};
    Material colours[3] = {Material("Unlit/VertexColor"), Material("Unlit/VertexColor"),
                           Material("Unlit/VertexColor")};
    Material picture{"Unlit/Texture"};
    Mesh box = MeshBuilder::Box({1, 1, 1});
    Mesh quad = MeshBuilder::Quad(3, 1);
    std::vector<RenderItem> items;
    Scene() {
        sky.SetColor("_Color", {0.2f, 0.4f, 0.9f, 1});
        sky.SetColor("_Color2", {0.9f, 0.9f, 1, 1});
        sky.SetFloat("_Horizon", 0.4f);
        colours[0].SetColor("_Color", {1, 0.3f, 0.2f, 1});
        colours[1].SetColor("_Color", {0.2f, 0.9f, 0.3f, 1});
        colours[2].SetColor("_Color", {0.9f, 0.8f, 0.1f, 0.6f});
        Image checks(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                checks.Set(
                    x, y,
                    (x + y) % 2 ? glm::u8vec4(255, 255, 255, 255) : glm::u8vec4(20, 20, 20, 255));
        picture.SetTexture("_MainTex", std::make_shared<Texture>(checks));
        int n = 0;
        for (float y = -2.4f; y <= 2.4f; y += 0.8f)
            for (float x = -1.6f; x <= 1.6f; x += 0.8f, ++n) {
                const glm::quat turn =
                    glm::angleAxis(0.4f * n, glm::normalize(glm::vec3(1, 2, 0.5f)));
                items.push_back(
                    {&box, MeshBuilder::Trs({x, y, 1 + 0.2f * (n % 5)}, turn, glm::vec3(0.55f)),
                     &colours[n % 3]});
            }
        items.push_back({&quad, MeshBuilder::Trs({0, 1.2f, 0.5f}), &picture});
    }
    // With `passes`, the camera runs them on its image.
    CameraFrame Frame(std::span<PostProcessPass* const> passes) const {
        CameraFrame f;
        f.camera.position = {0, 0, -5};
        f.camera.clear = ClearMode::Sky;
        f.sky = &sky;
        f.items = items;
        f.passes = passes;
        return f;
    }
};

class Darken : public PostProcessPass {
  public:
    void Apply(Image& image) override {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                glm::u8vec4 p = image.At(x, y);
                p.r = static_cast<uint8_t>(p.r / 2);
                image.Set(x, y, p);
            }
    }
};

struct CoverCase {
    const char* name;
    std::function<void(Overlay&)> panel;  // what is drawn as the popup's panel
    bool covers;
    bool withPass = false;
};

class RenderCoverTest : public ::testing::Test {
  protected:
    Scene scene;
    Texture white = Plain({255, 255, 255, 255});
    Texture opaque = Gradient(255);
    Texture nearlyOpaque = Gradient(250);
    Darken darken;
    PostProcessPass* const passes[1] = {&darken};

    // The lobby under a popup: its UI, the dimmer, what lies under the panel and across its edges,
    // the panel, and what sits on the panel.
    void Record(Overlay& o, const CoverCase& c) {
        o.DrawSprite(white, nullptr, {20, 200, 120, 30},
                     {0.3f, 0.3f, 0.8f, 0.9f});           // the lobby's bottom panel
        o.DrawSprite(opaque, nullptr, {50, 90, 60, 40});  // a lobby picture, under the panel
        o.DrawSprite(nearlyOpaque, nullptr, {5, 60, 70, 30},
                     {1, 1, 1, 0.8f});  // across the panel's left edge
        const SDL_Vertex tri[3] = {{{60, 100}, {255, 0, 0, 200}, {0, 0}},
                                   {{100, 100}, {255, 0, 0, 200}, {0, 0}},
                                   {{80, 140}, {255, 0, 0, 200}, {0, 0}}};
        o.DrawGeometry(tri);  // under the panel
        o.DrawSprite(white, nullptr, {-2000, -2000, 4000, 4000}, {0, 0, 0, 0.55f});  // the dimmer
        o.FillRect({10, 150, 140, 12}, {1, 1, 0, 0.5f});  // across both sides
        c.panel(o);
        o.DrawSprite(white, nullptr, {40, 70, 80, 20},
                     {0.9f, 0.2f, 0.2f, 1});  // a button on the panel
    }

    Image Draw(bool leaveOut, const CoverCase& c, int64_t* covered) {
        SoftwareCanvas canvas(kW, kH);
        EXPECT_TRUE(canvas.IsValid());
        Renderer r({.sdl = canvas.renderer(), .leaveOutCovered = leaveOut});
        Image last;
        // Twice: the second frame draws from the kept textures and pre-scaled copies.
        for (int frame = 0; frame < 2; ++frame) {
            r.BeginFrame({0.1f, 0.1f, 0.1f, 1});
            Record(r.overlay(), c);
            r.DrawCamera(scene.Frame(c.withPass ? std::span<PostProcessPass* const>(passes)
                                                : std::span<PostProcessPass* const>()));
            r.EndFrame();
            last = canvas.Capture();
        }
        if (covered != nullptr) *covered = r.stats().coveredPixels;
        return last;
    }
};

TEST_F(RenderCoverTest, LeavingOutWhatAPanelCoversChangesNoPixel) {
    const std::vector<CoverCase> cases = {
        {"an opaque picture",
         [&](Overlay& o) {
             o.DrawSprite(opaque, nullptr, {30, 40, 100, 150});
         },
         true},
        {"a plain opaque fill",
         [&](Overlay& o) {
             o.FillRect({30.5f, 40.25f, 100.7f, 150.2f}, {0.2f, 0.25f, 0.4f, 1});
         },
         true},
        {"a plain texture, tinted",
         [&](Overlay& o) {
             o.DrawSprite(white, nullptr, {30, 40, 100, 150}, {0.3f, 0.3f, 0.5f, 1});
         },
         true},
        {"a picture cut by a scroll view",
         [&](Overlay& o) {
             o.PushClip({0, 60, kW, 100});
             o.DrawSprite(opaque, nullptr, {30, 40, 100, 150});
             o.PopClip();
         },
         true},
        {"over a camera with a pass",
         [&](Overlay& o) {
             o.DrawSprite(opaque, nullptr, {30, 40, 100, 150});
         },
         true, true},
        {"a picture that lets 2 % through",
         [&](Overlay& o) {
             o.DrawSprite(nearlyOpaque, nullptr, {30, 40, 100, 150});
         },
         false},
        {"a turned picture",
         [&](Overlay& o) {
             o.DrawSprite(opaque, nullptr, {30, 40, 100, 150}, glm::vec4(1), 90);
         },
         false},
        {"a picture past the screen's edge",
         [&](Overlay& o) {
             o.DrawSprite(opaque, nullptr, {-10, 40, 100, 150});
         },
         false},
        {"a small picture",
         [&](Overlay& o) {
             o.DrawSprite(opaque, nullptr, {60, 100, 30, 30});
         },
         false},
    };
    for (const CoverCase& c : cases) {
        int64_t covered = -1;
        const Image left = Draw(true, c, &covered);
        const Image whole = Draw(false, c, nullptr);
        EXPECT_EQ(covered > 0, c.covers) << c.name << ": " << covered << " pixels covered";
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (left.At(x, y) != whole.At(x, y) && differing++ < 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " differs";
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// SDL's software renderer draws two triangles given one after the other as one rectangle when
// they make one, and a rectangle rounds its edges differently. Here the two halves of a
// rectangle beside the panel have a triangle above the panel between them: left out of the band
// beside the panel, it must not bring the halves together.
TEST_F(RenderCoverTest, HalvesOfARectangleApartStayTriangles) {
    Mesh mesh;
    const glm::vec3 a(-1.85f, 0.95f, 0), b(-1.3f, 0.02f, 0), c(-1.85f, 0.02f, 0),
        c2(-1.3f, 0.95f, 0);
    mesh.positions = {a, b, c, {-0.3f, 2.5f, 0}, {0.3f, 2.5f, 0}, {0, 2.1f, 0}, a, c2, b};
    mesh.colors.assign(mesh.positions.size(), glm::vec4(1, 0, 1, 1));
    mesh.indices = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Material magenta("Unlit/VertexColor");
    const RenderItem items[] = {{&mesh, glm::mat4(1), &magenta}};
    auto draw = [&](bool leaveOut, int64_t* covered) {
        SoftwareCanvas canvas(kW, kH);
        Renderer r({.sdl = canvas.renderer(), .leaveOutCovered = leaveOut});
        r.BeginFrame({0, 0, 0, 1});
        r.overlay().DrawSprite(opaque, nullptr, {30, 40, 100, 150});
        CameraFrame f;
        f.camera.position = {0, 0, -5};
        f.camera.clear = ClearMode::SolidColor;
        f.items = items;
        r.DrawCamera(f);
        r.EndFrame();
        if (covered != nullptr) *covered = r.stats().coveredPixels;
        return canvas.Capture();
    };
    int64_t covered = 0;
    const Image left = draw(true, &covered);
    const Image whole = draw(false, nullptr);
    ASSERT_GT(covered, 0);
    ASSERT_EQ(whole.At(15, 100), glm::u8vec4(255, 0, 255, 255))
        << "the rectangle is where the case wants it";
    ASSERT_EQ(whole.At(80, 20), glm::u8vec4(255, 0, 255, 255)) << "the triangle is above the panel";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(left.At(x, y), whole.At(x, y)) << "pixel " << x << "," << y;
}

}  // namespace
