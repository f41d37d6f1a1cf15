// A small scene drawn end to end on the software renderer and written to a PNG, to look at:
// DASHLINE_RENDER_DEMO names the file (default: the system temp folder, render_demo.png).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/shock_wave_pass.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_renderer.h"

namespace {

using namespace platform::render;

glm::quat Yaw(float deg) {
    return glm::angleAxis(glm::radians(deg), glm::vec3(0, 1, 0));
}
// A positive angle tips the view down, which is how the camera in Frame sees the track from above.
glm::quat Pitch(float deg) {
    return glm::angleAxis(glm::radians(deg), glm::vec3(1, 0, 0));
}

// Trunk and leaves are joined into one mesh with their colours in the vertices, so a tree is a
// single item and shares the lit material with crates, hills and the runner.
Mesh Tree(const glm::vec4& leaves) {
    Mesh tree = MeshBuilder::Cylinder(0.12f, 1.0f, 6, {0.45f, 0.30f, 0.18f, 1});
    tree.Append(MeshBuilder::Icosahedron(0.6f, leaves), MeshBuilder::Trs({0, 0.95f, 0}));
    return tree;
}

// The legs differ slightly in height and in z, which gives a stride. The lower one is offset by
// -0.55 and is 0.5 tall, so it reaches down to -0.8, matching the y of 0.8 at which the scene
// places its runners.
Mesh Runner() {
    Mesh m = MeshBuilder::Box({0.5f, 0.6f, 0.3f}, {0.93f, 0.25f, 0.22f, 1});
    m.Append(MeshBuilder::Sphere(0.2f, 8, 6, {1.0f, 0.84f, 0.66f, 1}, false),
             MeshBuilder::Trs({0, 0.5f, 0}));
    m.Append(MeshBuilder::Box({0.16f, 0.5f, 0.16f}, {0.2f, 0.25f, 0.45f, 1}),
             MeshBuilder::Trs({-0.13f, -0.55f, 0.06f}));
    m.Append(MeshBuilder::Box({0.16f, 0.5f, 0.16f}, {0.2f, 0.25f, 0.45f, 1}),
             MeshBuilder::Trs({0.13f, -0.52f, -0.08f}));
    return m;
}

// The items hold pointers to the meshes and materials that are members here, so a copied or moved
// scene would still point into the old one. Frame also lends out the items and the sky, so the
// scene must outlive the frames taken from it.
struct DemoScene {
    Mesh ground = MeshBuilder::Plane(60, 140, {0.42f, 0.72f, 0.35f, 1}, 4, 28);
    Mesh track = MeshBuilder::Plane(3.2f, 140, {0.86f, 0.62f, 0.42f, 1}, 1, 46);
    Mesh stripe = MeshBuilder::Plane(0.12f, 140, {0.98f, 0.95f, 0.88f, 1}, 1, 46);
    Mesh crate = MeshBuilder::Box({0.9f, 0.9f, 0.9f}, {0.96f, 0.74f, 0.28f, 1});
    Mesh hill = MeshBuilder::Cone(1.0f, 1.0f, 7, {0.30f, 0.62f, 0.40f, 1});
    Mesh cloud = MeshBuilder::Icosahedron(1.0f, {1, 1, 1, 1});
    Mesh treeA = Tree({0.25f, 0.62f, 0.30f, 1});
    Mesh treeB = Tree({0.38f, 0.70f, 0.26f, 1});
    Mesh runner = Runner();
    // The ground layers are coplanar, so their order comes from the queue, not the depth sort.
    Material groundMat{"Lit/VertexColor"}, trackMat{"Lit/VertexColor"},
        stripeMat{"Lit/VertexColor"};
    Material lit{"Lit/VertexColor"};
    Material cloudMat{"Unlit/VertexColor"};
    Material ghost{"Custom/Ghost"}, ghostFar{"Custom/Ghost"};
    Material sky{"Sky/Gradient"};
    std::vector<RenderItem> items;

    DemoScene() {
        // Lower queues draw first: ground, then track, then stripe. With the order reversed, the
        // wide ground would paint over the two narrower layers at the same height.
        groundMat.renderQueue = 1900;
        trackMat.renderQueue = 1910;
        stripeMat.renderQueue = 1920;
        cloudMat.SetColor("_Color", {0.97f, 0.98f, 1.0f, 1});
        // Both ghosts share colours and alpha; their fade alone sets them apart, with the higher
        // value on the one farther behind the runner.
        for (Material* g : {&ghost, &ghostFar}) {
            g->SetColor("_Color", {0.35f, 0.85f, 1.0f, 1});
            g->SetColor("_Color2", {0.75f, 0.45f, 1.0f, 1});
            g->SetFloat("_Alpha", 0.85f);
        }
        ghost.SetFloat("_Fade", 0.3f);
        ghostFar.SetFloat("_Fade", 0.65f);
        sky.SetColor("_Color", {0.33f, 0.60f, 0.95f, 1});
        sky.SetColor("_Color2", {0.90f, 0.95f, 1.0f, 1});
        sky.SetFloat("_Horizon", 0.35f);
        items.push_back({&ground, MeshBuilder::Trs({0, 0, 62}), &groundMat});
        items.push_back({&track, MeshBuilder::Trs({0, 0, 62}), &trackMat});
        items.push_back({&stripe, MeshBuilder::Trs({0, 0, 62}), &stripeMat});
        // Rows are 6 apart, from z = 4 to z = 58, with the right-hand trees half a row farther on.
        // The remainders vary the distance from the track: for i = 4 the left tree is at x = -4.1,
        // z = 28 and the right one at x = 3.2, z = 31.
        for (int i = 0; i < 10; ++i) {
            const float z = 4.0f + i * 6.0f;
            items.push_back({&treeA,
                             MeshBuilder::Trs({-3.0f - (i % 3) * 1.1f, 0.5f, z}, Yaw(17.0f * i)),
                             &lit});
            items.push_back({&treeB,
                             MeshBuilder::Trs({3.2f + (i % 2) * 1.6f, 0.5f, z + 3}, Yaw(30.0f * i)),
                             &lit});
        }
        const glm::vec3 hills[] = {{-26, 3, 66}, {-12, 3, 82}, {13, 3, 78}, {28, 3, 62}};
        for (const glm::vec3& h : hills) {
            // A y of 3 is half the height scale of 6, which puts the foot of the unit-high cone on
            // the ground. Taking the turn from x gives the hills different facings.
            items.push_back({&hill, MeshBuilder::Trs(h, Yaw(h.x * 7), {11, 6, 8}), &lit});
        }
        // This cloud and the next are 2.5 apart in x but stretched by 4 and 2.5, so they overlap
        // and read as one uneven cloud.
        items.push_back({&cloud, MeshBuilder::Trs({-9, 17, 70}, Yaw(20), {4, 1.2f, 2}), &cloudMat});
        items.push_back(
            {&cloud, MeshBuilder::Trs({-6.5f, 17.5f, 71}, Yaw(50), {2.5f, 1.3f, 2}), &cloudMat});
        items.push_back(
            {&cloud, MeshBuilder::Trs({12, 20, 80}, Yaw(-10), {5, 1.4f, 2.5f}), &cloudMat});
        items.push_back({&crate, MeshBuilder::Trs({0.8f, 0.45f, 8}, Yaw(20)), &lit});
        items.push_back({&crate, MeshBuilder::Trs({-0.9f, 0.45f, 15}, Yaw(-35)), &lit});
        items.push_back({&runner, MeshBuilder::Trs({0, 0.8f, 1.5f}), &lit});
        // Each ghost trails the figure ahead of it by 0.9 in z and 0.25 to the left.
        items.push_back({&runner, MeshBuilder::Trs({-0.25f, 0.8f, 0.6f}), &ghost});
        items.push_back({&runner, MeshBuilder::Trs({-0.5f, 0.8f, -0.3f}), &ghostFar});
    }

    CameraFrame Frame() const {
        CameraFrame f;
        f.camera.position = {0, 3.4f, -5.0f};
        f.camera.rotation = Pitch(17);
        f.camera.fieldOfViewDeg = 60;
        // Kept beyond the fog's end of 125, so geometry has faded out before the far plane could
        // cut it off visibly.
        f.camera.farClip = 150;
        f.items = items;
        f.sky = &sky;
        return f;
    }
};

std::filesystem::path DemoPath() {
    if (const char* p = std::getenv("DASHLINE_RENDER_DEMO")) return p;
    // The process id in the default name keeps two runs at the same time from writing to one file.
    return std::filesystem::temp_directory_path() /
           ("render_demo_" + std::to_string(::getpid()) + ".png");
}

TEST(RenderDemoTest, DrawsTheDemoSceneToAPng) {
    SoftwareCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.IsValid());
    TextRenderer text;
    ASSERT_TRUE(text.IsReady());
    // The renderer is given pointers to the canvas's SDL renderer and to the text renderer. Both
    // are declared before it and so are destroyed after it.
    Renderer renderer({.sdl = canvas.renderer(), .text = &text});
    DemoScene scene;
    SceneLighting lighting;
    lighting.fog = true;
    // The same colour as the sky's _Color2, so distant ground fades into the sky instead of ending
    // in an edge.
    lighting.fogColor = {0.90f, 0.95f, 1.0f};
    lighting.fogStart = 30;
    lighting.fogEnd = 125;

    renderer.BeginFrame();
    renderer.DrawCamera(scene.Frame(), lighting);
    TextStyle title{.size = 56,
                    .color = {1, 1, 1, 1},
                    .align = TextAlign::Center,
                    .bold = true,
                    .shadowColor = {0.1f, 0.15f, 0.35f, 0.6f},
                    .shadowOffset = 3};
    // The anchor of one half on both axes centres the title on x = 270, the middle of the canvas,
    // and on row 90, which the white pixel count below reads.
    renderer.overlay().DrawText("대시라인 Dashline", title, {270, 90}, {0.5f, 0.5f});
    renderer.overlay().FillRect({20, 160, 200, 54}, {0.05f, 0.08f, 0.2f, 0.45f});
    TextStyle gold{.size = 30, .color = {1.0f, 0.85f, 0.3f, 1}, .bold = true};
    // Anchored at its left edge and vertical middle: 187 is 160 + 54 / 2, the centre line of the
    // panel behind it.
    renderer.overlay().DrawText("1.25K 골드", gold, {36, 187}, {0, 0.5f});
    renderer.EndFrame();

    const Image img = canvas.Capture();
    const auto path = DemoPath();
    ASSERT_TRUE(PngFile::Write(path, img));
    std::printf("demo frame: %s\n", path.string().c_str());

    // The top row is the sky's top colour, the title is white over it, the runner's red body is
    // near the bottom of the middle column, the track under it is sand.
    const glm::u8vec4 skyTop = img.At(10, 2);
    // The sky's _Color gives 0.33 * 255 = 84 for red and 0.95 * 255 = 242 for blue. The tolerance
    // leaves room for the gradient having begun by row 2.
    EXPECT_NEAR(skyTop.r, 84, 3);
    EXPECT_NEAR(skyTop.b, 242, 3);
    int white = 0;
    for (int x = 60; x < 480; ++x) {
        const glm::u8vec4 p = img.At(x, 90);
        if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
    }
    EXPECT_GT(white, 40);
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_GT(renderer.stats().triangles, 500);

    // The same frame with a shock wave around the runner, as the game's wave would start it.
    CameraFrame frame = scene.Frame();
    // The centre is projected here, outside the renderer, and depends on the aspect, so the size
    // must be set before the call.
    frame.camera.targetSize = {540, 960};
    const glm::vec3 centre = frame.camera.WorldToViewportPoint({0, 0.8f, 1.5f});
    auto wave = std::make_shared<Material>("Custom/ShockWave");
    wave->SetFloat("_Radius", 0.3f);
    wave->SetFloat("_Amplitude", 0.6f);
    wave->SetFloat("_CenterX", centre.x);
    wave->SetFloat("_CenterY", centre.y);
    wave->SetFloat("_ScreenRatio", 960.0f / 540.0f);
    ShockWavePass pass(wave);
    PostProcessPass* passes[] = {&pass};
    // The frame only refers to this array, so the array and the pass must live until DrawCamera
    // has run.
    frame.passes = passes;
    // The overlay is not drawn again, so title and panel are missing from this image. The
    // comparisons with the first one must stay on pixels they did not touch.
    renderer.BeginFrame();
    renderer.DrawCamera(frame, lighting);
    renderer.EndFrame();
    const Image waved = canvas.Capture();
    auto wavePath = path;
    wavePath.replace_filename(path.stem().string() + "_wave.png");
    ASSERT_TRUE(PngFile::Write(wavePath, waved));
    std::printf("demo frame with a shock wave: %s\n", wavePath.string().c_str());
    // Beside the runner on the ring the picture moved; the top corner did not.
    const int ringX = static_cast<int>((centre.x + 0.3f) * 540),
              ringY = static_cast<int>((1 - centre.y) * 960);
    // The ring is 0.3 of the width from the centre, so with the runner at x = 0.5 it crosses near
    // column 432. Viewport y runs up and image rows run down, hence the 1 - centre.y. The loop
    // compares 41 rows, five columns inside the ring.
    int moved = 0;
    for (int dy = -20; dy <= 20; ++dy)
        moved += waved.At(ringX - 5, ringY + dy) != img.At(ringX - 5, ringY + dy);
    EXPECT_GT(moved, 5);
    EXPECT_EQ(waved.At(5, 5), img.At(5, 5));
}

}  // namespace
