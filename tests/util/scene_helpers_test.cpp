// The helpers that compute over the scene: ray casts against colliders, camera view sizes,
// grid children, the animation parameter guards and the debug lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/scene/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "util/animator_helper.h"
#include "util/common_util.h"

namespace {

using game::CommonUtil;
using platform::Vector2;
using platform::Vector3;

// Each test gets its own fixture object, so its world starts without objects from the tests before
// it. The ray casts below are not handed this world; the helper finds the colliders itself.
class SceneHelpersTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Debug lines are kept behind static functions, not in the world, so without this a line
        // from one test would still count in the next.
        platform::DebugDraw::Clear();
        world.Shutdown();
    }
    // Adds a collider of type C to a new object at pos and returns the collider, so that the
    // caller can resize it. Sizes stay at the component's defaults otherwise. Layer 0 is the one
    // that a mask of 1 << 0 selects.
    template <class C>
    C* Shape(const char* name, Vector3 pos, int layer = 0) {
        platform::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<C>();
        c->layer = layer;
        return c;
    }
    platform::World world;
};

// Near, Hidden and Far stand in a row on the z axis, so distance and mask alone decide which one a
// forward ray reports. Turned sits above the origin, where only the upward ray meets it. An
// unscaled box is 1 unit wide: Near covers z 4.5 to 5.5 and Hidden 1.5 to 2.5.
TEST_F(SceneHelpersTest, Raycast3DFindsTheNearestColliderOnTheMask) {
    Shape<platform::BoxCollider>("Near", {0, 0, 5});
    auto* far = Shape<platform::SphereCollider>("Far", {0, 0, 10});
    far->radius = 1;
    Shape<platform::BoxCollider>("Hidden", {0, 0, 2}, 3);  // on layer 3 only
    auto* turned = Shape<platform::BoxCollider>("Turned", {0, 5, 0});
    turned->transform().SetLocalScale({2, 4, 2});  // 4 tall: its bottom is at y 3

    struct Case {
        Vector3 origin, dir;
        float distance;
        int32_t mask;
        const char* hit;  // null: nothing
        float at;
        Vector3 normal;
    };
    // The first two rows differ only in the mask: clearing bit 3 drops Hidden, and the hit moves
    // from 1.5 back to Near at 5 - 0.5 = 4.5. A length of 4 ends half a unit before that face.
    // Starting at z 7 puts Near behind the ray, and Far, with radius 1, begins at 10 - 1 = 9,
    // which is 2 away.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100, platform::kAllLayers, "Hidden", 1.5f, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 1}, 100, ~(1 << 3), "Near", 4.5f, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 3}, 100, 1 << 0, "Near", 4.5f, {0, 0, -1}},  // any direction length
        {{0, 0, 0}, {0, 0, 1}, 4, 1 << 0, nullptr, 0, {}},              // too short
        {{0, 0, 7}, {0, 0, 1}, 100, 1 << 0, "Far", 2, {0, 0, -1}},      // the sphere's near side
        {{0, 0, 0}, {0, 1, 0}, 100, 1 << 0, "Turned", 3, {0, -1, 0}},   // scaled box
        {{0, 0, 5}, {1, 0, 0}, 100, 1 << 0, "Near", 0, {-1, 0, 0}},     // starting inside
        {{0, 0, 0}, {0, 0, -1}, 100, platform::kAllLayers, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit ? c.hit : "miss");
        const platform::RaycastHit hit = CommonUtil::Raycast3D(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Must be an ASSERT: the next line follows hit.collider, which a miss would not provide.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->sceneObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.at, 1e-4f);
        // Distances are in world units whatever the length of dir. For direction {0, 0, 3} the
        // point is at z 4.5; without normalizing it would be expected at 13.5.
        const Vector3 want = c.origin + glm::normalize(c.dir) * c.at;
        EXPECT_NEAR(glm::distance(hit.point, want), 0, 1e-4f);
        // A ray that starts inside a collider reports distance 0 and has crossed no face, so the
        // normal listed in that row is not compared.
        if (c.at > 0) {
            EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f);
        }
    }

    // A disabled collider or an inactive object is not hit.
    world.Find("Hidden")->SetActive(false);
    // The mask -1 has every bit set, so layers filter nothing here and only the inactive object is
    // passed over.
    EXPECT_EQ(CommonUtil::Raycast3D({0, 0, 0}, {0, 0, 1}, 100, -1).collider->sceneObject().name(),
              "Near");
    // Hidden is still inactive at this point, so switching off Near's collider leaves Far as the
    // first hit.
    world.Find("Near")->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(CommonUtil::Raycast3D({0, 0, 0}, {0, 0, 1}, 100, -1).collider->sceneObject().name(),
              "Far");
}

TEST_F(SceneHelpersTest, RayCastIn2DReportsDistanceAndFraction) {
    auto* box = Shape<platform::BoxCollider2D>("Box", {4, 0, 0});
    // Centred on x 4, the box covers x 3 to 5 and y -1 to 1. The ray along x therefore hits at 3,
    // a cast of 2.5 falls short, and one at height 3 passes over it.
    box->size = {2, 2};
    auto* circle = Shape<platform::CircleCollider2D>("Circle", {0, 6, 0}, 2);
    circle->radius = 1;
    struct Case {
        Vector2 origin, dir;
        float distance;
        int32_t mask;
        const char* hit;
        float at;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 10, -1, "Box", 3},
        {{0, 0}, {0, 1}, 10, -1, "Circle", 5},
        {{0, 0}, {0, 1}, 10, 1 << 0, nullptr, 0},  // the circle is on layer 2
        {{0, 0}, {1, 0}, 2.5f, -1, nullptr, 0},
        {{0, 3}, {1, 0}, 10, -1, nullptr, 0},  // passes above the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit ? c.hit : "miss");
        const platform::RaycastHit2D hit = CommonUtil::RayCast(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->sceneObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.at, 1e-4f);
        // The fraction is the hit distance over the length of the cast, not of the direction: 3 /
        // 10 = 0.3 for the box and 5 / 10 = 0.5 for the circle.
        EXPECT_NEAR(hit.fraction, c.at / c.distance, 1e-5f);
    }
}

TEST_F(SceneHelpersTest, ViewSizesOfPerspectiveAndOrthographicCameras) {
    auto* cam = world.CreateObject("Cam")->AddComponent<platform::Camera>();
    cam->settings.fieldOfViewDeg = 90;
    cam->settings.aspect = 2;
    // 10 away with a 90° view: 2 × 10 × tan 45° = 20 high, 40 wide.
    EXPECT_NEAR(CommonUtil::GetFrustumHeightWord(*cam, {0, 6, 8}), 20, 1e-4f);
    // The point {0, 6, 8} is √(36 + 64) = 10 from the camera in a straight line. Using only its
    // depth of 8 would give 16 by 32 instead.
    EXPECT_NEAR(CommonUtil::GetFrustumWidthWOrld(*cam, {0, 6, 8}), 40, 1e-4f);
    cam->settings.fieldOfViewDeg = 60;
    EXPECT_NEAR(CommonUtil::GetFrustumHeightWord(*cam, {0, 0, 3}),
                2 * 3 * std::tan(glm::radians(30.0f)), 1e-5f);
    cam->settings.orthographic = true;
    // The orthographic size is half the height: 5 gives 10 high, and the aspect of 2 makes that 20
    // wide. The field of view set above plays no part any more.
    cam->settings.orthographicSize = 5;
    const Vector2 size = CommonUtil::GetOrthgraphicWordSize(*cam);
    EXPECT_FLOAT_EQ(size.x, 20);
    EXPECT_FLOAT_EQ(size.y, 10);
}

// The grid is moved and scaled so that a child which merely kept its world placement would be
// noticed: its local x would be (1 - 10) / 2 = -4.5 and its scale 5 / 2 = 2.5, not 0 and 1.
TEST_F(SceneHelpersTest, GridChildrenComeInAtTheOriginAndLeaveAtOnce) {
    platform::SceneObject* grid = world.CreateObject("Grid");
    grid->transform().SetPosition({10, 0, 0});
    grid->transform().SetLocalScale({2, 2, 2});
    // Refs turn false once their object is destroyed, which lets the test ask about the items
    // after the frame, when raw pointers would dangle.
    std::vector<platform::Ref<platform::SceneObject>> items;
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject* item = world.CreateObject("Item" + std::to_string(i));
        item->transform().SetPosition({1, 2, 3});
        item->transform().SetLocalScale({5, 5, 5});
        CommonUtil::AddGridChild(*item, *grid);
        EXPECT_EQ(item->transform().parent(), &grid->transform());
        EXPECT_EQ(item->transform().localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(item->transform().localScale(), Vector3(1, 1, 1));
        items.emplace_back(item);
    }
    EXPECT_EQ(grid->transform().childCount(), 3u);
    CommonUtil::RemoveGridChild(*grid);
    EXPECT_EQ(grid->transform().childCount(), 0u) << "the grid is empty at once";
    // Removal has two stages: the children are detached during the call, but destroyed only by the
    // time a frame has run, so the Refs are checked after this step.
    world.Step(1.0 / 60);
    for (const auto& item : items)
        EXPECT_FALSE(item) << "and its children are gone after the frame";
    EXPECT_NE(world.Find("Grid"), nullptr);
}

TEST_F(SceneHelpersTest, AnimatorParametersAreSetOnlyWhereTheGuardAllows) {
    auto controller = std::make_shared<platform::AnimatorController>();
    // One parameter of each type is declared, so a guard can be tried with a right name and a
    // wrong type. Gear and Nope, used below, are left undeclared.
    controller->AddParameter("Moving", platform::AnimatorParameterType::Bool)
        .AddParameter("Jump", platform::AnimatorParameterType::Trigger)
        .AddParameter("Speed", platform::AnimatorParameterType::Float)
        .AddParameter("Lane", platform::AnimatorParameterType::Int)
        .AddState("Idle", 1, true);
    auto* a = world.CreateObject("Figure")->AddComponent<platform::Animator>();
    a->SetController(controller);
    using H = game::AnimatorHelper;
    // The helpers take parameter names, while the animator's getters take hashes.
    const auto hash = [](const char* n) { return platform::Animator::StringToHash(n); };

    H::UpdateAnimatorBool(a, "Moving", true, {"Jump"});  // not listed
    EXPECT_FALSE(a->GetBool(hash("Moving")));
    H::UpdateAnimatorBool(a, "Moving", true, {"Moving"});
    EXPECT_TRUE(a->GetBool(hash("Moving")));
    H::UpdateAnimatorFloatIfExists(a, "Moving", 3);  // declared, but not as a float
    EXPECT_TRUE(a->GetBool(hash("Moving")));
    H::UpdateAnimatorFloatIfExists(a, "Speed", 2.5f);
    EXPECT_FLOAT_EQ(a->GetFloat(hash("Speed")), 2.5f);
    H::UpdateAnimatorIntegerIfExists(a, "Gear", 4);  // not declared
    EXPECT_EQ(a->GetInteger(hash("Gear")), 0);
    // Without the guard the value is stored although the controller declares no such parameter, so
    // it is the IfExists check alone that kept the 0 above.
    H::UpdateAnimatorInteger(a, "Gear", 4);  // unguarded
    EXPECT_EQ(a->GetInteger(hash("Gear")), 4);
    H::SetAnimatorTriggerIfExists(a, "Jump");
    // A pending trigger reads as true through GetBool; no frame has run since it was set.
    EXPECT_TRUE(a->GetBool(hash("Jump")));

    H::Names names;
    // A name is added only when its type matches too: Moving enters on the Bool pass and Lane on
    // the Int pass, while Speed, a float, matches neither.
    for (const char* n : {"Moving", "Speed", "Lane", "Nope"})
        for (auto kind :
             {platform::AnimatorParameterType::Bool, platform::AnimatorParameterType::Int})
            H::AddAnimatorParamaterIfExists(a, n, kind, names);
    EXPECT_EQ(names, (H::Names{"Moving", "Lane"}));
    H::UpdateAnimatorBool(nullptr, "Moving", true);  // no animator: nothing
}

TEST_F(SceneHelpersTest, DebugLinesShowOnTheOverlayForTheirDuration) {
    auto* cam = world.CreateObject("Cam")->AddComponent<platform::Camera>();
    cam->isMain = true;
    cam->transform().SetPosition({0, 0, -10});
    platform::DebugDraw::DrawLine({-1, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.5f);
    platform::DebugDraw::DrawRay({0, 0, -20}, {0, 1, 0}, {0, 1, 0, 1});  // behind the camera
    // Builds a new overlay on each call, so counts do not add up between calls, and counts the
    // geometry commands in it.
    auto drawn = [] {
        platform::render::Overlay overlay;
        platform::Graphics::DrawOverlays(overlay);
        int strips = 0;
        for (const auto& c : overlay.commands())
            strips += std::holds_alternative<platform::render::Overlay::GeometryCommand>(c);
        return strips;
    };
    // Both lines are stored; the one behind the camera is left out only when drawing.
    EXPECT_EQ(platform::DebugDraw::lines().size(), 2u);
    EXPECT_EQ(drawn(), 1) << "the line behind the camera is not drawn";
    // Ten frames are about 0.17 s, within the line's 0.5 s.
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(platform::DebugDraw::lines().size(), 1u) << "the ray lasted its frame only";
    // Forty frames in total are about 0.67 s, past the line's 0.5 s.
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(platform::DebugDraw::lines().empty());
    EXPECT_EQ(drawn(), 0);
}

}  // namespace
