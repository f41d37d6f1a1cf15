// The runner models move: the controller's calls drive the animator through start, run and the
// idle the race finish picks, and the pose driver turns those states into distinct limb poses.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "asset_env.h"
#include "assets/figure_animator.h"
#include "assets/figure_pose.h"
#include "platform/anim/animator.h"
#include "sim/character.h"
#include "sim/character_collider.h"
#include "sim/character_controller.h"

namespace {

using assets::FigurePose;
using platform::Animator;

float PoseDistance(const FigurePose::Pose& a, const FigurePose::Pose& b) {
    float d = std::fabs(a.hipsLift - b.hipsLift) * 100;
    for (int j = 0; j < FigurePose::kJointCount; ++j)
        d += std::fabs(a.pitch[j] - b.pitch[j]) + std::fabs(a.yaw[j] - b.yaw[j]) +
             std::fabs(a.roll[j] - b.roll[j]);
    return d;
}

class FigureMotionTest : public asset_test::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        world = std::make_unique<platform::World>();
        platform::SceneObject* root = world->CreateObject("Figure");
        ctrl = root->AddComponent<game::CharacterController>();
        platform::SceneObject* anchor = world->CreateObject("Collider", &root->transform());
        ctrl->characterCollider = anchor->AddComponent<game::CharacterCollider>();
        auto tpl = platform::Resources::Load<platform::ObjectTemplate>(tables.racers.front().path);
        ASSERT_NE(tpl, nullptr);
        model = world->Instantiate(tpl.get())->GetComponent<game::Character>();
        ASSERT_NE(model, nullptr);
        ctrl->SetCharacter(model);
        ctrl->Init();
        ctrl->Begin();
        pose = model->GetComponent<FigurePose>();
        ASSERT_NE(pose, nullptr);
    }
    Animator& anim() const { return *model->animator.Get(); }
    bool In(const char* state) const { return anim().IsInState(Animator::StringToHash(state)); }
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }

    game::CharacterController* ctrl = nullptr;
    game::Character* model = nullptr;
    FigurePose* pose = nullptr;
};

TEST_F(FigureMotionTest, StartRunAndTheFinishIdleFollowTheControllersCalls) {
    Step();
    EXPECT_TRUE(In("Start"));
    ctrl->StartRunning();
    Step();
    EXPECT_TRUE(In("runStart"));
    Seconds(assets::FigureAnimator::kRunStartSec + 0.1f);
    EXPECT_TRUE(In("Run"));
    // Running loops.
    Seconds(2);
    EXPECT_TRUE(In("Run"));

    ctrl->StopMoving(game::CharacterController::IdleHash);
    const int32_t k = anim().GetInteger(game::CharacterController::RandomIdleParam);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, assets::FigureAnimator::kIdleVariants);
    Seconds(0.5f);
    EXPECT_TRUE(In(("Idle" + std::to_string(k)).c_str())) << "variant " << k;
    Seconds(3);
    EXPECT_TRUE(In(("Idle" + std::to_string(k)).c_str()));
}

TEST_F(FigureMotionTest, StoppingWithoutTheFinishWaits) {
    ctrl->StartRunning();
    Seconds(1);
    ctrl->StopMoving(Animator::StringToHash("Run"));  // any other id plays that state
    Seconds(0.2f);
    EXPECT_TRUE(In("Wait"));
}

TEST_F(FigureMotionTest, TheRunSwingsLegsAndArmsInOpposition) {
    const float half = assets::FigureAnimator::kRunCycleSec / 2;
    const int32_t run = Animator::StringToHash("Run");
    for (float t : {0.1f, 0.2f, 0.33f}) {
        const FigurePose::Pose a = FigurePose::Evaluate(run, t, t);
        const FigurePose::Pose b = FigurePose::Evaluate(run, t + half, t + half);
        // Half a cycle later each leg stands where the other one stood.
        EXPECT_NEAR(a.pitch[FigurePose::kLegL], b.pitch[FigurePose::kLegR], 0.5f);
        // The arm swings against the leg on its side.
        EXPECT_LT(a.pitch[FigurePose::kLegL] * a.pitch[FigurePose::kArmL], 1.0f);
    }
    const float quarter = assets::FigureAnimator::kRunCycleSec / 4;
    const FigurePose::Pose stride = FigurePose::Evaluate(run, quarter, quarter);
    EXPECT_GT(std::fabs(stride.pitch[FigurePose::kLegL] - stride.pitch[FigurePose::kLegR]), 60);
}

TEST_F(FigureMotionTest, StartAndTheFiveIdlesAreDistinctPoses) {
    std::vector<FigurePose::Pose> poses = {
        FigurePose::Evaluate(Animator::StringToHash("Start"), 0.4f, 0),
        FigurePose::Evaluate(Animator::StringToHash("Run"), 0.15f, 0.15f),
        FigurePose::Evaluate(Animator::StringToHash("Wait"), 0.4f, 0)};
    for (int k = 0; k < assets::FigureAnimator::kIdleVariants; ++k)
        poses.push_back(FigurePose::Evaluate(
            Animator::StringToHash(("Idle" + std::to_string(k)).c_str()), 0.4f, 0));
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j)
            EXPECT_GT(PoseDistance(poses[i], poses[j]), 60) << i << " " << j;
    // The start is a crouch.
    EXPECT_LT(poses[0].hipsLift, -0.05f);
}

TEST_F(FigureMotionTest, ThePoseReachesTheModelsJoints) {
    ctrl->StartRunning();
    Seconds(1);
    platform::SceneObject* leg = pose->joints[FigurePose::kLegL].Get();
    ASSERT_NE(leg, nullptr);
    const platform::Quaternion before = leg->transform().localRotation();
    Seconds(assets::FigureAnimator::kRunCycleSec / 2);
    const platform::Quaternion after = leg->transform().localRotation();
    EXPECT_LT(std::fabs(glm::dot(before, after)), 0.99f);  // the thigh swung
}

// Figures that run in step share one evaluation of their pose; each must still show exactly the
// pose it shows when it is the only figure on screen, whatever the others are doing.
class SharedPoseTest : public asset_test::AssetTest {
  protected:
    struct Figure {
        game::CharacterController* ctrl = nullptr;
        FigurePose* pose = nullptr;
    };
    using Trace = std::vector<std::array<float, 4 * FigurePose::kJointCount + 1>>;

    Figure Add() {
        platform::SceneObject* root = world->CreateObject("Figure");
        Figure f;
        f.ctrl = root->AddComponent<game::CharacterController>();
        f.ctrl->characterCollider = world->CreateObject("Collider", &root->transform())
                                        ->AddComponent<game::CharacterCollider>();
        auto tpl = platform::Resources::Load<platform::ObjectTemplate>(tables.racers.front().path);
        auto* model = world->Instantiate(tpl.get())->GetComponent<game::Character>();
        f.ctrl->SetCharacter(model);
        f.ctrl->Init();
        f.ctrl->Begin();
        f.pose = model->GetComponent<FigurePose>();
        return f;
    }

    // A fresh world with one figure per plan entry: {frame it starts running, frame it stops
    // (0: never)}; returns the joints of figure `watch`, frame by frame, over `frames` frames.
    Trace Run(const std::vector<std::pair<int, int>>& plan, size_t watch, int frames) {
        world.reset();
        platform::Time::Reset();
        world = std::make_unique<platform::World>();
        std::vector<Figure> figures;
        for (size_t i = 0; i < plan.size(); ++i) figures.push_back(Add());
        Trace trace;
        for (int frame = 0; frame < frames; ++frame) {
            for (size_t i = 0; i < plan.size(); ++i) {
                if (plan[i].first == frame) figures[i].ctrl->StartRunning();
                if (plan[i].second == frame)
                    figures[i].ctrl->StopMoving(Animator::StringToHash("Run"));
            }
            Step();
            auto& row = trace.emplace_back();
            for (int j = 0; j < FigurePose::kJointCount; ++j) {
                const platform::Quaternion q =
                    figures[watch].pose->joints[j]->transform().localRotation();
                row[4 * j] = q.w, row[4 * j + 1] = q.x, row[4 * j + 2] = q.y, row[4 * j + 3] = q.z;
            }
            row.back() =
                figures[watch].pose->joints[FigurePose::kHips]->transform().localPosition().y;
        }
        return trace;
    }
};

TEST_F(SharedPoseTest, EachFigureShowsThePoseItShowsAlone) {
    // Two run in step from frame 5; a third starts later and stops, a fourth never runs.
    const std::vector<std::pair<int, int>> crowd = {{5, 0}, {5, 0}, {23, 70}, {-1, 0}};
    constexpr int kFrames = 100;
    for (size_t watch = 0; watch < crowd.size(); ++watch) {
        const Trace together = Run(crowd, watch, kFrames);
        const Trace alone = Run({crowd[watch]}, 0, kFrames);
        ASSERT_EQ(together.size(), alone.size());
        for (size_t f = 0; f < alone.size(); ++f)
            ASSERT_EQ(together[f], alone[f]) << "figure " << watch << ", frame " << f;
    }
    // The trace moves: a frozen or missing pose would pass the comparison above.
    const Trace late = Run({crowd[2]}, 0, kFrames);
    EXPECT_NE(late[30], late[40]);
    EXPECT_NE(late[30], Run(crowd, 0, kFrames)[30]) << "figures out of step show different poses";
}

}  // namespace
