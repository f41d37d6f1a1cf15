/*
 * Steps a small world frame by frame and checks how shock waves run, pause, follow a target and
 * end. A wave is a component on the main camera that adds a render pass there, so the fixture sets
 * up that camera first and tests read both the wave and the camera's pass list. The later tests
 * reach waves indirectly, through the effect helper, the click panel and the repeating scene
 * object, and find them by searching the world. One test renders a tiled wall before and during a
 * wave and compares pixels.
 */
#include "fx/shock_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/contents_util.h"
#include "core/game_mgr.h"
#include "fx/create_shock_wave_at_scene_object.h"
#include "fx/create_shock_wave_on_click.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "state/etc_info.h"
#include "state/game_info.h"

namespace {

using namespace platform;
using game::ShockWave;

constexpr double kShockFrame = 1.0 / 60.0;

class ShockWaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The centres expected below come from this size: pixel (270, 480) is (0.5, 0.5) of the
        // screen, and the ratio is 960 / 540.
        Screen::SetSize(540, 960);
        camObj = world.CreateObject("MainCamera");
        // Ten units back on the z axis, so that the world origin projects to the middle of the
        // screen.
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->isMain = true;
        camera->settings.clear = render::ClearMode::SolidColor;
    }
    // The renderer and the input are reached through static calls, so they do not go away with the
    // fixture and are reset by hand between tests.
    void TearDown() override {
        world.Shutdown();
        FrameRenderer::Release();
        Input::BeginFrame();
    }
    void Frame() { world.Step(kShockFrame); }
    // Each call gives another wave: the pause test calls it twice and counts two passes.
    ShockWave* NewWave() {
        ShockWave* w = ShockWave::Get();
        EXPECT_NE(w, nullptr);
        return w;
    }

    World world;
    SceneObject* camObj = nullptr;
    Camera* camera = nullptr;
};

// An expanding wave starts with a radius below 0, holds its full strength there, then weakens as
// the ring grows. The samples are taken before each step, so the last one is the wave's state just
// before it removed itself.
TEST_F(ShockWaveTest, ExpandingWaveGrowsWeakensAndEndsPastNinetyNinePointFivePercent) {
    ShockWave* wave = NewWave();
    EXPECT_EQ(wave->sceneObject().GetComponent<Camera>(), camera)
        << "waves live on the main camera";
    wave->StartIt(Vector2(270, 480), 1, 1, 2);
    EXPECT_FLOAT_EQ(wave->amplitude(), 2) << "full strength while the radius is below 0";
    ASSERT_EQ(camera->passes().size(), 1u);

    // The handle turns false once the wave is destroyed, which ends the loop; the raw pointer
    // could not tell.
    Ref<ShockWave> ref(wave);
    std::vector<float> radii, amps;
    int framesPastEnd = 0;
    for (int i = 0; i < 2000 && ref; ++i) {
        radii.push_back(ref->radius());
        amps.push_back(ref->amplitude());
        EXPECT_EQ(ref->sceneObject().GetComponent<ShockWave>()->mat->GetFloat("_Radius"),
                  ref->radius());
        // Counts the samples at or past the end radius. Exactly one means the wave still exists
        // for the step that reaches 0.995 and is gone after the next.
        if (ref->radius() >= 0.995f) ++framesPastEnd;
        Frame();
    }
    ASSERT_FALSE(ref) << "the wave removes itself";
    EXPECT_EQ(framesPastEnd, 1) << "it ends in the frame after the radius reaches 0.995";
    // The radius must grow strictly, but the strength may stay equal from one frame to the next
    // because it is flat while the radius is below 0.
    for (size_t i = 1; i < radii.size(); ++i) {
        EXPECT_GT(radii[i], radii[i - 1]) << i;
        EXPECT_LE(amps[i], amps[i - 1]) << i;
    }
    EXPECT_LT(radii[radii.size() - 2], 0.995f);
    // With strength 2 and largest radius 1, what remains at 0.995 is 2 × 0.005 = 0.01, give or
    // take 0.0006.
    EXPECT_NEAR(amps.back(), 2 * 0.005f, 2 * 0.0003f);
    EXPECT_TRUE(camera->passes().empty()) << "its pass goes with it";
}

// The reverse of the expanding wave: it starts at its largest radius with strength 0 and gains
// strength as the ring closes. From radius 0 down it stays at full strength, and it keeps going
// below 0 before it ends.
TEST_F(ShockWaveTest, ContractingWaveGainsStrengthUntilTheCentreAndEndsBelowMinusPointTwo) {
    ShockWave* wave = NewWave();
    wave->ReverseIt(Vector2(100, 100), 0.5f, 3, 1);
    EXPECT_FLOAT_EQ(wave->radius(), 0.5f);
    EXPECT_FLOAT_EQ(wave->amplitude(), 0);
    Ref<ShockWave> ref(wave);
    // Above the starting radius of 0.5, so the first comparison in the loop holds.
    float last = 1;
    bool crossed = false;
    while (ref) {
        EXPECT_LT(ref->radius(), last);
        last = ref->radius();
        if (last <= 0) {
            crossed = true;
            EXPECT_FLOAT_EQ(ref->amplitude(), 1);
        } else {
            EXPECT_LT(ref->amplitude(), 1);
        }
        Frame();
    }
    EXPECT_TRUE(crossed);
    // The last radius seen alive is already at or past -0.2, so the removal comes in the step
    // after the crossing.
    EXPECT_LE(last, -0.2f);
}

// Runs one wave of each kind to show that the static calls act on both, while the toggle acts on a
// single wave.
TEST_F(ShockWaveTest, PausedWaveKeepsItsRingUntilResumed) {
    ShockWave* a = NewWave();
    ShockWave* b = NewWave();
    a->StartIt(Vector2(100, 100), 1, 2, 1);
    b->ReverseIt(Vector2(100, 100), 1, 2, 1);
    EXPECT_EQ(camera->passes().size(), 2u) << "waves chain their passes";
    for (int i = 0; i < 5; ++i) Frame();
    ShockWave::AllPause();
    const float ra = a->radius(), rb = b->radius();
    Ref<ShockWave> refA(a), refB(b);
    // Ten seconds, long enough for a running wave to end, so a wave that ignored the pause would
    // show.
    for (int i = 0; i < 600; ++i) Frame();
    // Must stop the test on failure, since the next lines read the waves through raw pointers.
    ASSERT_TRUE(refA && refB);
    // Compared exactly: a paused ring does not creep at all.
    EXPECT_EQ(a->radius(), ra);
    EXPECT_EQ(b->radius(), rb);
    a->PauseToggle();
    for (int i = 0; i < 600 && refA; ++i) Frame();
    EXPECT_FALSE(refA) << "resumed, it runs to its end";
    ASSERT_TRUE(refB) << "still paused";
    ShockWave::AllUnPause();
    Frame();
    EXPECT_NE(b->radius(), rb);
    ShockWave::DestoryAll();
    Frame();
    EXPECT_FALSE(refB);
    EXPECT_TRUE(camera->passes().empty());
}

// Restarts one wave with each kind of centre. Centres are fractions of the screen measured from
// the bottom left: (135, 240) of 540 × 960 gives (0.25, 0.25).
TEST_F(ShockWaveTest, CentreFromScreenWorldOrAFollowedObject) {
    ShockWave* wave = NewWave();
    wave->StartIt(Vector2(135, 240), 1, 1, 1);
    EXPECT_NEAR(wave->center().x, 0.25f, 1e-5f);
    EXPECT_NEAR(wave->center().y, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(wave->mat->GetFloat("_ScreenRatio"), 960.0f / 540.0f);

    wave->StartIt(Vector3(0, 0, 0), 1, 1, 1);
    EXPECT_NEAR(wave->center().x, 0.5f, 1e-5f);
    EXPECT_NEAR(wave->center().y, 0.5f, 1e-5f);
    // The flag makes the vector a screen position instead of a world one: 720 / 960 = 0.75.
    wave->StartIt(Vector3(270, 720, 0), true, 1, 1, 1);
    EXPECT_NEAR(wave->center().y, 0.75f, 1e-5f);

    SceneObject* target = world.CreateObject("Target");
    wave->StartIt(*target, 1, 0.5f, 1);
    EXPECT_NEAR(wave->center().x, 0.5f, 1e-5f);
    // Moves the target right and up after the start. The centre must go the same way within one
    // step, which shows it is worked out again while the wave runs.
    target->transform().SetPosition({2, 1, 0});
    Frame();
    EXPECT_GT(wave->center().x, 0.5f);
    EXPECT_GT(wave->center().y, 0.5f);
    EXPECT_EQ(wave->target(), target);
}

// Without a main camera, getting a wave returns null and logs one line. The helper must cope with
// that null and logs one line too, hence two.
TEST_F(ShockWaveTest, NoMainCameraNoWave) {
    world.Destroy(camObj);
    Frame();
    std::vector<std::string> lines;
    Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(ShockWave::Get(), nullptr);
    game::ContentsUtil::PlayShockWave({0, 0, 0}, 1, 1, 1);
    // The sink refers to a local vector, so it is removed before the vector goes out of scope.
    Debug::SetSink({});
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ShockWaveTest, PlayShockWaveStartsAnExpandingWaveAtAWorldPoint) {
    game::ContentsUtil::PlayShockWave({0, 0, 0}, 0.8f, 2, 0.5f);
    auto waves = world.FindObjectsOfType<ShockWave>();
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_FLOAT_EQ(waves[0]->maxRadius(), 0.8f);
    EXPECT_FLOAT_EQ(waves[0]->speed(), 2);
    EXPECT_FLOAT_EQ(waves[0]->maxAmplitude, 0.5f);
    EXPECT_NEAR(waves[0]->center().x, 0.5f, 1e-5f);
}

TEST_F(ShockWaveTest, PlayShockWaveDoesNothingAtAllWithEffectsOff) {
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(std::string(DASHLINE_FIXTURES_DIR) + "/state");
    SettingsStore store;
    SettingsStore::SetCurrent(&store);
    std::vector<std::string> lines;
    // A static flag, so a value left by earlier code would carry over into this test.
    game::GameMgr::Quited = false;
    game::GameMgr* mgr = game::GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    // Lets the manager take its first step before the sink is set, so that its own log lines are
    // not counted.
    Frame();
    Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    mgr->gameInfo().etcInfo().SetEffectOff(true);
    game::ContentsUtil::PlayShockWave({0, 0, 0}, 1, 1, 1);
    EXPECT_TRUE(world.FindObjectsOfType<ShockWave>().empty());
    EXPECT_TRUE(camera->passes().empty());
    EXPECT_TRUE(lines.empty());
    // The same call with effects on does make a wave, which proves the setting caused the empty
    // results above.
    mgr->gameInfo().etcInfo().SetEffectOff(false);
    game::ContentsUtil::PlayShockWave({0, 0, 0}, 1, 1, 1);
    EXPECT_EQ(world.FindObjectsOfType<ShockWave>().size(), 1u);
    Debug::SetSink({});
    // The world has to go before the local settings store does, so it is shut down here and not
    // left to TearDown.
    world.Shutdown();
    SettingsStore::SetCurrent(nullptr);
    Resources::SetRoot(oldRoot);
}

// A wall of coloured tiles: any displacement shows.
void BuildTiles(World& world) {
    auto mesh = std::make_shared<render::Mesh>();
    for (int y = -8; y < 8; ++y)
        for (int x = -5; x < 5; ++x) {
            // Testing the low bit works for negative sums too: -5 + -8 = -13 counts as odd.
            const bool odd = ((x + y) & 1) != 0;
            const glm::vec4 c =
                odd ? glm::vec4(0.9f, 0.8f, 0.1f, 1) : glm::vec4(0.1f, 0.3f, 0.8f, 1);
            mesh->Append(render::MeshBuilder::Quad(0.6f, 0.6f, c),
                         render::MeshBuilder::Trs({x * 0.6f + 0.3f, y * 0.6f + 0.3f, 0}));
        }
    auto* tiles = world.CreateObject("Tiles");
    auto* r = tiles->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(std::make_shared<render::Material>("Unlit/VertexColor"));
}

TEST_F(ShockWaveTest, WaveDistortsTheRenderedImageAroundItsRingOnly) {
    BuildTiles(world);
    render::SoftwareCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.IsValid());
    auto render = [&] {
        FrameRenderer::Draw(world, canvas.renderer(), 540, 960);
        return canvas.Capture();
    };
    Frame();
    const render::Image before = render();

    ShockWave* wave = NewWave();
    wave->StartIt(Vector2(270, 480), 1, 1, 1);
    for (int i = 0; i < 20; ++i) Frame();
    const float radius = wave->radius();
    // The comparison needs a ring clear of the centre and strong enough to move pixels, so the
    // test stops here if 20 frames did not give one.
    ASSERT_GT(radius, 0.1f);
    ASSERT_GT(wave->amplitude(), 0.5f);
    const render::Image after = render();
    if (const char* dir = std::getenv("DASHLINE_FX_PNG_DIR")) {
        canvas.SavePng(std::string(dir) + "/shock_wave.png");
    }

    int changedNearRing = 0, changedFar = 0;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) {
            // Distances are in screen widths, the unit of the radius. Image rows run from the top,
            // so y is flipped, then scaled by 960 / 540 to keep the ring round: the top row lies
            // about 0.89 from the centre.
            const float dx = (x + 0.5f) / 540 - 0.5f;
            const float dy = ((1 - (y + 0.5f) / 960) - 0.5f) * 960.0f / 540.0f;
            const float off = std::abs(std::sqrt(dx * dx + dy * dy) - radius);
            const bool changed = before.At(x, y) != after.At(x, y);
            // Pixels between 0.08 and 0.1 from the ring count for neither side, which leaves a
            // margin at the edge of the distortion.
            if (off < 0.08f && changed) ++changedNearRing;
            if (off > 0.1f && changed) ++changedFar;
        }
    EXPECT_GT(changedNearRing, 500) << "the ring moves the tiles' edges";
    EXPECT_EQ(changedFar, 0) << "away from the ring the image is untouched";
}

TEST_F(ShockWaveTest, ClickPanelStartsAWaveWhereThePointerGoesDown) {
    auto* panel = world.CreateObject("Panel")->AddComponent<game::CreateShockWave_OnClick>();
    panel->MaxRadiusSlider = 0.75f;
    panel->SpeedSlider = 2;
    panel->AmplitudeSlider = 0.0625f;
    Frame();
    Frame();  // a physics step (from the second frame on) copies the sliders
    EXPECT_EQ(panel->MaxRadiusText, "MaxRadius: 0.75");
    EXPECT_EQ(panel->SpeedText, "Speed: 2");
    EXPECT_EQ(panel->AmplitudeText, "Amplitude: 0.062");

    Input::BeginFrame();
    Input::AddPress({135, 240});  // window pixels, from the top-left
    Frame();
    // Starts a new input frame, so the press is not seen again by later steps.
    Input::BeginFrame();
    auto waves = world.FindObjectsOfType<ShockWave>();
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR(waves[0]->center().x, 0.25f, 1e-5f);
    // 240 pixels from the top is 720 from the bottom, and 720 / 960 = 0.75.
    EXPECT_NEAR(waves[0]->center().y, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(waves[0]->maxRadius(), 0.75f);
    EXPECT_FLOAT_EQ(waves[0]->maxAmplitude, 0.0625f);
    EXPECT_LT(waves[0]->radius(), 0) << "expanding";

    panel->ReverseShockWave = true;
    Frame();
    Input::AddPress({10, 10});
    Frame();
    Input::BeginFrame();
    waves = world.FindObjectsOfType<ShockWave>();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_GT(waves[1]->radius(), 0.5f) << "contracting from its largest ring";
}

// 0.0625 and 0.1875 are exact in binary, so they are true ties: the first goes down to 0.062 and
// the second up to 0.188, both to an even last digit. Trailing zeros are dropped.
TEST(ShockWaveTextTest, PanelTextsRoundToThreeDecimalsHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.5f, "0.5"},       {1, "1"}, {0.0625f, "0.062"}, {0.1875f, "0.188"}, {2.25f, "2.25"},
        {0.12345f, "0.123"}, {0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::CreateShockWave_OnClick::RoundedText(c.value), c.text) << c.value;
}

TEST_F(ShockWaveTest, SceneObjectPullsAContractingWaveOntoItselfEveryThreeSeconds) {
    SceneObject* beacon = world.CreateObject("Beacon");
    beacon->transform().SetPosition({1, 0, 0});
    beacon->AddComponent<game::CreateShockWave_AtSceneObject>();
    int started = 0;
    size_t previous = 0;
    std::vector<int> startFrames;
    for (int i = 0; i < 60 * 7; ++i) {
        Frame();
        const auto waves = world.FindObjectsOfType<ShockWave>();
        // A rise in the number of waves marks a start. The count is refreshed every frame, so a
        // wave that ends lowers the mark for the next one.
        if (waves.size() > previous) {
            ++started;
            startFrames.push_back(i + 1);
            EXPECT_EQ(waves.back()->target(), beacon);
            EXPECT_FLOAT_EQ(waves.back()->maxAmplitude, 0.125f);
            EXPECT_GT(waves.back()->center().x, 0.5f);
        }
        previous = waves.size();
    }
    ASSERT_EQ(started, 3);  // at 0.5 s, 3.5 s and 6.5 s
    EXPECT_NEAR(startFrames[0], 30, 1);
    // Three seconds at 60 frames a second, with one frame of slack for rounding.
    EXPECT_NEAR(startFrames[1] - startFrames[0], 180, 1);
}

}  // namespace
