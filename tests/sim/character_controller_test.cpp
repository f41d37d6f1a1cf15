// The figure controller: start and stop of the run animations, dash particles, accessories.
#include <gtest/gtest.h>

#include "sim_env.h"

namespace {

using game::CharacterController;

// Fixture with a figure whose controller already holds a model and has been through Init and
// Begin, so each test starts from the state Begin leaves.
class CharacterControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Resources::ClearRegistry();
        world = std::make_unique<platform::World>();
        ctrl = sim_test::BuildFigure(*world, "Figure")->GetComponent<CharacterController>();
        auto model = sim_test::ModelTemplate("Model");
        character = world->Instantiate(model.get())->GetComponent<game::Character>();
        // The model is handed over before Init and Begin; Begin's start animation is read from
        // this model's animator.
        ctrl->SetCharacter(character);
        ctrl->Init();
        ctrl->Begin();
    }
    // Dereferences the model's animator, so it must not be called once a test has reset that
    // reference.
    platform::Animator& anim() const { return *character->animator.Get(); }

    std::unique_ptr<platform::World> world;
    CharacterController* ctrl = nullptr;
    game::Character* character = nullptr;
};

TEST_F(CharacterControllerTest, BeginPutsTheFigureAtTheStartAndPlaysStart) {
    EXPECT_EQ(ctrl->transform().position(), sim_test::Vector3(0, 0, 2)) << "2 units forward";
    EXPECT_EQ(anim().currentState(), CharacterController::s_StartHash);
    EXPECT_FALSE(anim().GetBool(CharacterController::s_DeadParam));
    EXPECT_EQ(ctrl->m_CurrentLane, 1);
    EXPECT_TRUE(character->transform().IsChildOf(ctrl->characterCollider->transform()));
}

TEST_F(CharacterControllerTest, StartRunningPlaysRunStartOnce) {
    ctrl->StartRunning();
    EXPECT_EQ(anim().currentState(), CharacterController::s_RunStartHash);
    EXPECT_TRUE(ctrl->IsMoving());
    anim().Advance(0.2f);
    // Replaying the state would put its time back to 0, so 0.2 shows that the second call left it
    // alone.
    ctrl->StartRunning();  // again while running: the state keeps its time
    EXPECT_FLOAT_EQ(anim().stateTime(), 0.2f);
}

TEST_F(CharacterControllerTest, StopMovingIdlesOrPlaysTheStateAskedFor) {
    ctrl->StopMoving(CharacterController::IdleHash);  // not running: nothing
    EXPECT_FALSE(anim().GetBool(CharacterController::_endParam));

    ctrl->StartRunning();
    ctrl->StopMoving(CharacterController::IdleHash);
    EXPECT_TRUE(anim().GetBool(CharacterController::_endParam));
    // The idle variant is random, so only its range, 0 to 4 inclusive, can be checked.
    const int32_t idle = anim().GetInteger(CharacterController::RandomIdleParam);
    EXPECT_GE(idle, 0);
    EXPECT_LE(idle, 4);
    EXPECT_FALSE(ctrl->IsMoving());

    // Cleared by hand, since the idle stop above set it. Otherwise the check after the WaitHash
    // stop could not tell whether that stop sets the flag too.
    anim().SetBool(CharacterController::_endParam, false);
    ctrl->StartRunning();
    ctrl->StopMoving(CharacterController::WaitHash);
    EXPECT_EQ(anim().currentState(), CharacterController::WaitHash);
    EXPECT_FALSE(anim().GetBool(CharacterController::_endParam));
    EXPECT_FALSE(ctrl->IsMoving());
}

TEST_F(CharacterControllerTest, AModelWithoutAnimatorAndDashParticlesWork) {
    // Removed after Begin, so only the run, stop and dash calls have to cope without an animator.
    character->animator.Reset();
    ctrl->StartRunning();
    ctrl->StopMoving(CharacterController::IdleHash);
    EXPECT_FALSE(ctrl->IsMoving());
    ctrl->StartDash();
    EXPECT_TRUE(ctrl->_dashParticle->activeSelf());
    ctrl->EndDash();
    EXPECT_FALSE(ctrl->_dashParticle->activeSelf());
}

TEST_F(CharacterControllerTest, AccessoriesAreHiddenWhateverTheArgument) {
    for (int32_t arg : {0, 1, 7}) {
        // Shown again in each round, so every argument has to do the hiding itself.
        character->accessories[0]->sceneObject().SetActive(true);
        character->SetupAccesory(arg);
        EXPECT_FALSE(character->accessories[0]->sceneObject().activeSelf()) << arg;
    }
}

TEST_F(CharacterControllerTest, ResetCharacterDropsTheModel) {
    // A second reference to the model, kept to see what happens to the object after the controller
    // lets go.
    platform::Ref<game::Character> model = ctrl->_character;
    ctrl->ResetCharacter();
    EXPECT_FALSE(ctrl->_character.IsValid());
    // The controller's reference is empty at once, while the model is checked only after a world
    // step.
    world->Step(1.0 / 60);
    EXPECT_FALSE(model.IsValid());
}

}  // namespace
