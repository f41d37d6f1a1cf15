/*
 * Checks how an Animator moves between the states of a small controller that both tests share.
 * Each test attaches an Animator to an object in its own World, gives it the controller and starts
 * a state with Play. Parameters are then set by hashed name, and Advance moves time on and lets
 * transitions fire. The expected states depend on the lengths and conditions in the controller, so
 * changing those numbers changes the tests.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace {

using namespace platform;

// A transition from 0 applies in any state. The last flag makes a transition wait for the state's
// length: Start leaves after 0.5 s with no condition, while runStart needs both its 0.25 s and
// Moving.
std::shared_ptr<AnimatorController> RunnerController() {
    auto c = std::make_shared<AnimatorController>();
    const int32_t moving = Animator::StringToHash("Moving");
    const int32_t end = Animator::StringToHash("End");
    c->AddParameter("Moving", AnimatorParameterType::Bool)
        .AddParameter("End", AnimatorParameterType::Bool)
        .AddParameter("Jump", AnimatorParameterType::Trigger)
        .AddState("Wait", 1, true)
        .AddState("Start", 0.5f, false)
        .AddState("runStart", 0.25f, false)
        .AddState("Run", 0.6f, true)
        .AddState("Idle", 2, true)
        .AddTransition({Animator::StringToHash("Start"), Animator::StringToHash("Wait"), {}, true})
        .AddTransition({Animator::StringToHash("runStart"),
                        Animator::StringToHash("Run"),
                        {{moving, AnimatorCondition::Op::IfTrue}},
                        true})
        .AddTransition(
            {0, Animator::StringToHash("Idle"), {{end, AnimatorCondition::Op::IfTrue}}, false})
        .AddTransition({0,
                        Animator::StringToHash("Wait"),
                        {{Animator::StringToHash("Jump"), AnimatorCondition::Op::IfTrue}},
                        false});
    return c;
}

TEST(AnimatorTest, StatesAdvanceByExitTimeAndConditions) {
    World world;
    auto* a = world.CreateObject("m")->AddComponent<Animator>();
    a->SetController(RunnerController());
    a->Play(Animator::StringToHash("Start"));
    a->Advance(0.4f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("Start")));
    // 0.4 + 0.2 = 0.6 s is past the 0.5 s length of Start.
    a->Advance(0.2f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("Wait"))) << "exit time of Start passed";
    a->Play(Animator::StringToHash("runStart"));
    a->Advance(0.3f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("runStart"))) << "Moving is false";
    a->SetBool(Animator::StringToHash("Moving"), true);
    // A tiny step is enough, because the 0.25 s of runStart had already passed and only Moving was
    // lacking.
    a->Advance(0.01f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("Run")));
    a->SetBool(Animator::StringToHash("End"), true);
    // Run is far from its 0.6 s end, but the transition to Idle has no exit time.
    a->Advance(0.01f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("Idle")));
    a->Advance(0.01f);
    EXPECT_LT(a->stateTime(), 0.05f) << "any-state transitions do not restart their target";
}

TEST(AnimatorTest, TriggersAreConsumedAndParametersChecked) {
    World world;
    auto* a = world.CreateObject("m")->AddComponent<Animator>();
    a->SetController(RunnerController());
    a->Play(Animator::StringToHash("Run"));
    a->SetTrigger(Animator::StringToHash("Jump"));
    a->Advance(0.01f);
    EXPECT_TRUE(a->IsInState(Animator::StringToHash("Wait")));
    // The trigger is read back as a bool: taking the transition has cleared it.
    EXPECT_FALSE(a->GetBool(Animator::StringToHash("Jump")));
    EXPECT_TRUE(a->HasParameterOfType("Moving", AnimatorParameterType::Bool));
    EXPECT_FALSE(a->HasParameterOfType("Moving", AnimatorParameterType::Int));
    EXPECT_FALSE(a->HasParameterOfType("", AnimatorParameterType::Bool));
    a->SetInteger(Animator::StringToHash("RandomIdle"), 3);  // undeclared: kept, harmless
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("RandomIdle")), 3);
}

}  // namespace
