/*
 * Pins down the conventions of CameraState: unrotated it looks along +z, viewport coordinates run
 * from 0 to 1 from the lower left, and the third component is depth along the view in world units.
 * The tests start from points worked out by hand for both projections, then require conversions to
 * be undone by their inverses, and finally compare the projection matrix with the viewport
 * conversion. They share one portrait camera and adjust its fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera_state.h"

namespace {

using platform::render::CameraState;

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The 540 by 960 target gives an aspect of 0.5625, which the expected x values below rely on.
CameraState Portrait() {
    CameraState cam;
    cam.targetSize = {540, 960};
    cam.fieldOfViewDeg = 60;
    return cam;
}

TEST(RenderCameraTest, PerspectiveMapsKnownPointsToTheViewport) {
    const CameraState cam = Portrait();
    // Half of the 60 degree field of view is 30, so at depth 10 the view reaches 10 * tan(30) =
    // 5.77 up and 5.77 * 0.5625 = 3.25 sideways.
    const float top = 10 * std::tan(glm::radians(30.0f));
    const float right = top * 540.0f / 960.0f;
    ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(cam.WorldToViewportPoint({0, top, 10}), {0.5f, 1, 10});
    ExpectNear(cam.WorldToViewportPoint({right, -top, 10}), {1, 0, 10});
    // x is right, y is up: a point up and to the right lands in the upper right quarter.
    const glm::vec3 p = cam.WorldToViewportPoint({1, 1, 5});
    EXPECT_GT(p.x, 0.5f);
    EXPECT_GT(p.y, 0.5f);
    // Behind the camera the depth says so.
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -3}).z, 0);
}

TEST(RenderCameraTest, RotationAndPositionMoveTheView) {
    CameraState cam = Portrait();
    cam.position = {2, 1, 0};
    cam.rotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // yaw right: looks along +x
    // Relative to the camera at (2, 1, 0) this point is 5 units along +x, the direction of view,
    // hence the centre at depth 5.
    ExpectNear(cam.WorldToViewportPoint({7, 1, 0}), {0.5f, 0.5f, 5});
    // Looking along +x, the camera's right is -z.
    EXPECT_GT(cam.WorldToViewportPoint({7, 1, -1}).x, 0.5f);

    CameraState down = Portrait();
    down.rotation =
        glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));  // positive pitch looks down
    // At z = 5 the lowered line of sight is at y = -2.89, so a point at y = -1 appears above the
    // centre.
    EXPECT_GT(down.WorldToViewportPoint({0, -1, 5}).y, 0.5f - kEps);
    ExpectNear(down.WorldToViewportPoint(
                   {0, -std::sin(glm::radians(30.0f)) * 4, std::cos(glm::radians(30.0f)) * 4}),
               {0.5f, 0.5f, 4});
}

TEST(RenderCameraTest, OrthographicUsesTheSizeAsHalfHeight) {
    CameraState cam = Portrait();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    ExpectNear(cam.WorldToViewportPoint({0, 5, 3}), {0.5f, 1, 3});
    // The half width is 5 * 0.5625 = 2.8125. Depth 40 does not shrink the offset as it would in
    // perspective.
    ExpectNear(cam.WorldToViewportPoint({5 * 0.5625f, -5, 40}), {1, 0, 40});
}

TEST(RenderCameraTest, ConversionsRoundTrip) {
    struct Case {
        bool ortho;
        platform::render::ViewportRect rect;
        float aspect;
    };
    // The rectangles and the 16:9 aspect differ from the target's own shape, so a conversion that
    // used them in one direction but not in its inverse would fail.
    const Case cases[] = {
        {false, {0, 0, 1, 1}, 0},
        {false, {0.1f, 0.2f, 0.5f, 0.6f}, 0},
        {true, {0.25f, 0, 0.75f, 1}, 0},
        {false, {0, 0, 1, 1}, 16.0f / 9.0f},
    };
    const glm::vec3 points[] = {{0, 0, 5}, {3, -2, 12}, {-7, 4, 30}, {0.5f, 0.25f, 1}};
    for (const Case& c : cases) {
        CameraState cam = Portrait();
        cam.orthographic = c.ortho;
        cam.rect = c.rect;
        cam.aspect = c.aspect;
        cam.position = {1, 2, -3};
        cam.rotation = glm::angleAxis(glm::radians(25.0f), glm::normalize(glm::vec3(1, 2, 0.5f)));
        for (const glm::vec3& p : points) {
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 1e-3f);
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
            const glm::vec3 s(123, 456, 7);
            ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(s)), s, 1e-3f);
        }
    }
}

TEST(RenderCameraTest, ViewportRectPlacesScreenPixels) {
    CameraState cam = Portrait();
    cam.rect = {0.5f, 0.25f, 0.5f, 0.5f};
    // The rectangle starts at 0.5 * 540 = 270 and 0.25 * 960 = 240, and its 270 by 480 pixels end
    // at 540 and 720.
    ExpectNear(cam.ViewportToScreenPoint({0, 0, 1}), {270, 240, 1});
    ExpectNear(cam.ViewportToScreenPoint({1, 1, 1}), {540, 720, 1});
    EXPECT_NEAR(cam.Aspect(), 270.0f / 480.0f, kEps);
    // Screen y runs up from the bottom, SDL's down from the top.
    EXPECT_EQ(cam.ScreenToSdl({10, 0}), glm::vec2(10, 960));
    EXPECT_EQ(cam.SdlToScreen(cam.ScreenToSdl({33, 700})), glm::vec2(33, 700));
    // A rectangle reaching past the target is clamped to it.
    cam.rect = {0.5f, 0.5f, 1, 1};
    // Starting at half the target, a full-size rectangle keeps only 540 - 270 by 960 - 480 pixels.
    const auto px = cam.PixelViewport();
    EXPECT_FLOAT_EQ(px.width, 270);
    EXPECT_FLOAT_EQ(px.height, 480);
}

TEST(RenderCameraTest, ProjectionPutsNearAndFarAtDepthZeroAndOne) {
    for (bool ortho : {false, true}) {
        CameraState cam = Portrait();
        cam.orthographic = ortho;
        cam.nearClip = 0.5f;
        cam.farClip = 50;
        const glm::mat4 p = cam.Projection();
        // View depth is positive ahead of the camera, so the clip planes are tested at +0.5 and
        // +50, without a change of sign.
        const glm::vec4 n = p * glm::vec4(0, 0, 0.5f, 1), f = p * glm::vec4(0, 0, 50, 1);
        EXPECT_NEAR(n.z / n.w, 0, kEps) << ortho;
        EXPECT_NEAR(f.z / f.w, 1, kEps) << ortho;
        // The projection agrees with the viewport conversion.
        const glm::vec3 world(1.5f, -0.7f, 9);
        const glm::vec4 clip = p * cam.WorldToCamera() * glm::vec4(world, 1);
        const glm::vec3 vp = cam.WorldToViewportPoint(world);
        // Clip coordinates run from -1 to 1, and halving and adding 0.5 brings them to the
        // viewport's 0 to 1. Neither axis is flipped.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, kEps);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, kEps);
    }
}

}  // namespace
