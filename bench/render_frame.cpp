// One 540 × 960 frame on SDL's software renderer: a track scene of about 3,000 triangles, 30 text
// labels and a translucent panel. Target: 8 ms per frame (release build).
// DASHLINE_BENCH_PNG=path writes the benchmarked frame to a PNG for a look.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_renderer.h"

namespace {

using namespace platform::render;

glm::quat Yaw(float deg) {
    return glm::angleAxis(glm::radians(deg), glm::vec3(0, 1, 0));
}

// Trunk and crown are merged into one mesh, so a tree is one render item.
Mesh Tree(const glm::vec4& leaves) {
    Mesh tree = MeshBuilder::Cylinder(0.12f, 1.0f, 6, {0.45f, 0.30f, 0.18f, 1});
    tree.Append(MeshBuilder::Icosahedron(0.6f, leaves), MeshBuilder::Trs({0, 0.95f, 0}));
    return tree;
}

// The legs differ by 0.14 in z and 0.03 in height, which gives a figure caught in mid-stride.
Mesh Runner(const glm::vec4& shirt) {
    Mesh m = MeshBuilder::Box({0.5f, 0.6f, 0.3f}, shirt);
    m.Append(MeshBuilder::Sphere(0.2f, 8, 6, {1.0f, 0.84f, 0.66f, 1}, false),
             MeshBuilder::Trs({0, 0.5f, 0}));
    m.Append(MeshBuilder::Box({0.16f, 0.5f, 0.16f}, {0.2f, 0.25f, 0.45f, 1}),
             MeshBuilder::Trs({-0.13f, -0.55f, 0.06f}));
    m.Append(MeshBuilder::Box({0.16f, 0.5f, 0.16f}, {0.2f, 0.25f, 0.45f, 1}),
             MeshBuilder::Trs({0.13f, -0.52f, -0.08f}));
    return m;
}

// The render items point at the meshes and materials that are members of this same object. It must
// therefore stay where it was built: in a copy or a moved object the items would still point into
// the old one.
struct TrackScene {
    Mesh ground = MeshBuilder::Plane(60, 140, {0.42f, 0.72f, 0.35f, 1}, 4, 28);
    Mesh track = MeshBuilder::Plane(3.2f, 140, {0.86f, 0.62f, 0.42f, 1}, 1, 46);
    Mesh stripe = MeshBuilder::Plane(0.12f, 140, {0.98f, 0.95f, 0.88f, 1}, 1, 46);
    Mesh crate = MeshBuilder::Box({0.9f, 0.9f, 0.9f}, {0.96f, 0.74f, 0.28f, 1});
    Mesh hill = MeshBuilder::Cone(1.0f, 1.0f, 7, {0.30f, 0.62f, 0.40f, 1});
    Mesh cloud = MeshBuilder::Icosahedron(1.0f);
    Mesh treeA = Tree({0.25f, 0.62f, 0.30f, 1});
    Mesh treeB = Tree({0.38f, 0.70f, 0.26f, 1});
    Mesh runner = Runner({0.93f, 0.25f, 0.22f, 1});
    Mesh rival = Runner({0.25f, 0.45f, 0.93f, 1});
    Material groundMat{"Lit/VertexColor"}, trackMat{"Lit/VertexColor"},
        stripeMat{"Lit/VertexColor"};
    Material lit{"Lit/VertexColor"}, cloudMat{"Unlit/VertexColor"}, ghost{"Custom/Ghost"};
    Material sky{"Sky/Gradient"};
    std::vector<RenderItem> items;
    int triangles = 0;

    TrackScene() {
        // The three planes are placed with the same transform and so lie at the same height, where
        // depth cannot separate them. The rising queue values give the order ground, track,
        // stripe.
        groundMat.renderQueue = 1900;
        trackMat.renderQueue = 1910;
        stripeMat.renderQueue = 1920;
        ghost.SetColor("_Color", {0.35f, 0.85f, 1.0f, 1});
        ghost.SetColor("_Color2", {0.75f, 0.45f, 1.0f, 1});
        ghost.SetFloat("_Fade", 0.4f);
        sky.SetColor("_Color", {0.33f, 0.60f, 0.95f, 1});
        sky.SetColor("_Color2", {0.90f, 0.95f, 1.0f, 1});
        sky.SetFloat("_Horizon", 0.35f);
        Add(ground, MeshBuilder::Trs({0, 0, 62}), groundMat);
        Add(track, MeshBuilder::Trs({0, 0, 62}), trackMat);
        Add(stripe, MeshBuilder::Trs({0, 0, 62}), stripeMat);
        // Tree pairs run from z 3 to 69.5 in steps of 3.5. The left x cycles through -3, -4.1 and
        // -5.2 and the right one through 3.2 and 4.8, so they do not form straight rows.
        for (int i = 0; i < 20; ++i) {
            const float z = 3.0f + i * 3.5f;
            Add(treeA, MeshBuilder::Trs({-3.0f - (i % 3) * 1.1f, 0.5f, z}, Yaw(17.0f * i)), lit);
            Add(treeB, MeshBuilder::Trs({3.2f + (i % 2) * 1.6f, 0.5f, z + 1.5f}, Yaw(30.0f * i)),
                lit);
        }
        for (int i = 0; i < 20; ++i) {
            Add(crate,
                MeshBuilder::Trs({(i % 2 ? 0.8f : -0.9f), 0.45f, 8.0f + i * 3}, Yaw(20.0f * i)),
                lit);
        }
        // The depth follows x, so the hills are staggered: x -26 gives z 62.2 and x 28 gives z
        // 78.4.
        for (float x : {-26.0f, -12.0f, 13.0f, 28.0f}) {
            Add(hill, MeshBuilder::Trs({x, 3, 70 + x * 0.3f}, Yaw(x * 7), {11, 6, 8}), lit);
        }
        for (int i = 0; i < 3; ++i) {
            Add(cloud,
                MeshBuilder::Trs({-9.0f + i * 10, 17.0f + i, 70.0f + i * 5}, Yaw(20.0f * i),
                                 {4, 1.2f, 2}),
                cloudMat);
        }
        Add(runner, MeshBuilder::Trs({0, 0.8f, 1.5f}), lit);
        Add(rival, MeshBuilder::Trs({-1.0f, 0.8f, 4.0f}), lit);
        Add(rival, MeshBuilder::Trs({1.0f, 0.8f, 6.0f}), lit);
        // The runner's own mesh again, 0.9 behind it, drawn with the ghost material.
        Add(runner, MeshBuilder::Trs({-0.25f, 0.8f, 0.6f}), ghost);
    }

    // Keeps the addresses of the mesh and the material, so neither may be a temporary. Triangles
    // are added for each placement: a mesh placed twenty times counts twenty times.
    void Add(const Mesh& mesh, const glm::mat4& world, const Material& mat) {
        items.push_back({&mesh, world, &mat});
        triangles += static_cast<int>(mesh.TriangleCount());
    }

    // The items and the sky pointer lead back into this scene, so the frame is usable only while
    // the scene exists.
    CameraFrame Frame() const {
        CameraFrame f;
        f.camera.position = {0, 3.4f, -5.0f};
        f.camera.rotation = glm::angleAxis(glm::radians(17.0f), glm::vec3(1, 0, 0));
        f.camera.farClip = 150;
        f.items = items;
        f.sky = &sky;
        return f;
    }
};

// The panel is filled first so that the labels land on top of it. They form three columns of ten:
// label 29 starts at (370, 236), still inside the panel, which ends at (530, 260).
void DrawLabels(Overlay& overlay, int frame, bool changing) {
    const TextStyle label{
        .size = 22, .color = {1, 1, 1, 1}, .shadowColor = {0, 0, 0, 0.5f}, .shadowOffset = 2};
    overlay.FillRect({10, 10, 520, 250}, {0.05f, 0.08f, 0.2f, 0.4f});
    // Without changing text the same 30 strings come back each frame. With it, the first five get
    // a number that grows by 7 a frame: frame 0 shows 0 to 4, frame 1 shows 7 to 11, so no number
    // is shown twice.
    for (int i = 0; i < 30; ++i) {
        std::string text = "라벨 Label " + std::to_string(i);
        // A counter's digits change every frame in a handful of labels.
        if (changing && i < 5) text += " · " + std::to_string(frame * 7 + i);
        overlay.DrawText(text, label, {20.0f + (i % 3) * 175.0f, 20.0f + (i / 3) * 24.0f});
    }
}

void RenderFrame(benchmark::State& state, bool changingText) {
    // The renderer draws through the canvas's SDL renderer and the text renderer, so both are
    // declared before it and destroyed after it.
    SoftwareCanvas canvas(540, 960);
    TextRenderer text;
    Renderer renderer({.sdl = canvas.renderer(), .text = &text});
    TrackScene scene;
    SceneLighting lighting;
    lighting.fog = true;
    // The same colour as the sky's _Color2, so distant objects fade towards a colour of the sky.
    // The fog ends at 125, before the far clip at 150.
    lighting.fogColor = {0.90f, 0.95f, 1.0f};
    lighting.fogStart = 30;
    lighting.fogEnd = 125;
    const CameraFrame frame = scene.Frame();
    int n = 0;
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.DrawCamera(frame, lighting);
        DrawLabels(renderer.overlay(), n++, changingText);
        renderer.EndFrame();
        // SDL queues draw commands; the flush makes it carry them out inside the timed iteration
        // instead of later.
        SDL_RenderFlush(canvas.renderer());
        benchmark::ClobberMemory();
    }
    state.counters["scene_triangles"] = scene.triangles;
    state.counters["drawn_triangles"] = renderer.stats().triangles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    // Saved after the loop, so it is not timed, and only in the run with fixed text, so the second
    // benchmark does not overwrite the picture.
    if (const char* png = std::getenv("DASHLINE_BENCH_PNG"); png != nullptr && !changingText) {
        canvas.SavePng(png);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_RenderFrameChangingText(benchmark::State& state) {
    RenderFrame(state, true);
}

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameChangingText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
