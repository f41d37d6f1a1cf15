/*
 * Checks how a world point is carried onto the UI canvas when the game's view is letterboxed. The
 * shift for the cut-off part is tested alone from a table. The fixture then builds a main camera
 * and a templated UI root, and the tests send known points of the camera's view through the
 * controller. The main camera is made before the root, because the controller is expected to know
 * both cameras once it has been created. The window size is shared by the whole process, so it is
 * put back after each test.
 */
#include "ui/ui_root_ctrl.h"

#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_root.h"
#include "util/camera_resolution.h"

namespace {

using namespace platform;
using game::UiRootCtrl;

TEST(WorldToLumoPointTest, ShiftMovesEachCoordinateTowardZeroNeverAcross) {
    struct Case {
        Vector3 p;
        float widthAdd, heightAdd;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 5}, -0.5f, -0.5f, {0, 0, 5}},        // exactly 0 is not shifted; z untouched
        {{100, -100, 0}, -0.25f, 0, {75, -100, 0}},  // only the cut axis moves
        {{-100, 200, 0}, -0.25f, -0.5f, {-75, 100, 0}},
        {{100, -200, 0}, 0, -0.5f, {100, -100, 0}},  // negative grows toward 0
        {{100, -100, 0}, -1, -1, {0, 0, 0}},         // a full cut lands on 0, not past it
        {{100, -100, 0}, 0, 0, {100, -100, 0}},      // no letterbox, no change
    };
    for (const Case& c : cases) {
        const Vector3 got = UiRootCtrl::ShiftByScreenCut(c.p, c.widthAdd, c.heightAdd);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.p.x << "," << c.p.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.p.x << "," << c.p.y;
        EXPECT_FLOAT_EQ(got.z, c.expected.z);
        EXPECT_LE(std::abs(got.x), std::abs(c.p.x));
        EXPECT_GE(got.x * c.p.x, 0) << "never crosses zero";
        EXPECT_GE(got.y * c.p.y, 0) << "never crosses zero";
    }
}

class UiRootCtrlTest : public ::testing::Test {
  protected:
    void TearDown() override {
        world.Shutdown();
        Screen::SetSize(540, 960);
    }

    // A letterboxed 9:16 main camera looking along +z from the origin, and a UI root with its
    // UI camera, as the game scene and its UI template build them.
    UiRootCtrl* Build() {
        SceneObject* camObj = world.CreateObject("Main Camera");
        // Kept inactive until the aspect is set, so the fit wakes with 9:16 and not with its
        // defaults.
        camObj->SetActive(false);
        mainCam = camObj->AddComponent<Camera>();
        mainCam->isMain = true;
        auto* fit = camObj->AddComponent<game::CameraResolution>();
        fit->widthAspect = 9;
        fit->heightAspect = 16;
        camObj->SetActive(true);

        ObjectTemplate tpl([](World& w) {
            SceneObject* root = w.CreateObject("GameSceneUi");
            root->AddComponent<ui::UiRoot>();
            root->AddComponent<UiRootCtrl>()->SetUiRoot(root);
            auto* cam = w.CreateObject("Camera", &root->transform())->AddComponent<Camera>();
            cam->settings.orthographic = true;
            cam->settings.clear = render::ClearMode::Nothing;
            cam->settings.cullingMask = 0;
            return root;
        });
        return world.Instantiate(&tpl)->GetComponent<UiRootCtrl>();
    }

    World world;
    // Owned by world; it dangles once the camera is destroyed, until the next Build replaces it.
    Camera* mainCam = nullptr;
};

TEST_F(UiRootCtrlTest, CreationFindsTheCamerasAndNamesTheRoot) {
    UiRootCtrl* ctrl = Build();
    EXPECT_EQ(ctrl->sceneObject().name(), "UI Root");
    EXPECT_EQ(ctrl->mainCam(), mainCam);
    ASSERT_NE(ctrl->UiCam(), nullptr);
    EXPECT_EQ(ctrl->UiCam()->sceneObject().name(), "Camera");
    ASSERT_NE(ctrl->camResolution(), nullptr);
}

TEST_F(UiRootCtrlTest, WorldPointsLandOnTheCanvasInEveryWindowShape) {
    // The world's 9:16 view and the canvas share the window's middle, so the edges of the
    // camera's view land on the canvas edges (±360, ±640) whatever the bars.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1080, 2340}}) {
        // The size goes in before Build. At 1280x720 the 9:16 view is only 405 pixels wide, yet
        // its right edge must still come out at x = 360.
        Screen::SetSize(w, h);
        UiRootCtrl* ctrl = Build();
        // Gives the letterbox fit a frame to run before the corners of the view are read.
        world.Step(1.0 / 60);
        const Vector3 centre = mainCam->ViewportToWorldPoint({0.5f, 0.5f, 10});
        const Vector3 topRight = mainCam->ViewportToWorldPoint({1, 1, 10});
        const Vector3 bottomLeft = mainCam->ViewportToWorldPoint({0, 0, 10});
        const Vector3 c = ctrl->WorldToLumoPoint(centre);
        const Vector3 tr = ctrl->WorldToLumoPoint(topRight);
        const Vector3 bl = ctrl->WorldToLumoPoint(bottomLeft);
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_NEAR(c.x, 0, 0.05) << name;
        EXPECT_NEAR(c.y, 0, 0.05) << name;
        EXPECT_NEAR(tr.x, 360, 0.5) << name;
        EXPECT_NEAR(tr.y, 640, 0.5) << name;
        EXPECT_NEAR(bl.x, -360, 0.5) << name;
        EXPECT_NEAR(bl.y, -640, 0.5) << name;
        // Both go before the next pass, so the next controller cannot pick up this pass's camera.
        world.DestroyImmediate(&mainCam->sceneObject());
        world.DestroyImmediate(&ctrl->sceneObject());
    }
}

// With no camera to project through there is no conversion, and all three coordinates come back as
// given, z included.
TEST_F(UiRootCtrlTest, WithoutTheCamerasThePointComesBackUnchanged) {
    ObjectTemplate tpl([](World& w) {
        SceneObject* root = w.CreateObject("Bare");
        root->AddComponent<UiRootCtrl>()->SetUiRoot(root);
        return root;
    });
    UiRootCtrl* ctrl = world.Instantiate(&tpl)->GetComponent<UiRootCtrl>();
    EXPECT_EQ(ctrl->UiCam(), nullptr);
    EXPECT_EQ(ctrl->WorldToLumoPoint({1, 2, 3}), Vector3(1, 2, 3));
}

}  // namespace
