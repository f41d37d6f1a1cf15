// The run loop of the game scene: speeds, dash, the stamina frame, distance, figures and camera.
#include <gtest/gtest.h>

#include "fx/motion_trail.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/sdk/ad_screen.h"
#include "services/sound_mgr.h"
#include "sim/normal_scene_module.h"
#include "sim/race_scene_module.h"
#include "sim_env.h"
#include "state/etc_info.h"

namespace {

using game::GamePageType;
using game::StatType;
using sim_test::Vector3;

// Low stamina: drain 10 - 2 = 8 per second from 4, so the runner is exhausted after 0.5 s and
// rests 2 s (recovery 2 per second).
constexpr const char* kTiredStats = R"({"base-stat": {
  "bs_field": {"index": 1, "baseBenefits": "2,5,10,4,2", "benefitFactors": "1,1,1,1,1",
               "benefitMultipliers": "1,1,0.5,1,1", "baseCost": "10,10,10,10,10",
               "costMultiplier": "1,1,1,1,1", "exp": 1, "racePrice": 10}}})";

std::string SettingWithMaxSpeed(double maxSpeed) {
    return R"({"setting": {"initBalance": 0.0, "initSpeed": 10.0, "maxSpeed": )" +
           std::to_string(maxSpeed) +
           R"(, "moneyConst": 1.0, "moneyDistance": 100.0, "moneyDistanceFactor": 0.0,
    "commonVelocityConst": 1.0, "commonRpConst": 1.0, "commonWeightConst": 1.0, "commonExpConst": 1.0,
    "tapDashDurationSec": 0.5, "raceDashDurationSec": 0.25, "forcedEng": true, "testMode": true,
    "protoType": false}})";
}

class RunRulesTest : public sim_test::SimTest {};

TEST_F(RunRulesTest, DashAddsTheTapSpeedForItsDurationAndTapsDoNotExtendIt) {
    StartGame(GamePageType::Lobby);
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 10);
    EXPECT_FLOAT_EQ(scene->Speed(), 10);

    scene->StartDash();
    EXPECT_TRUE(scene->isDash());
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 15);
    EXPECT_FLOAT_EQ(scene->Speed(), 15);
    EXPECT_TRUE(runner()._dashParticle->activeSelf());

    Step(20);
    const float before = scene->currDashSec();
    scene->StartDash();  // a tap during the dash
    EXPECT_FLOAT_EQ(scene->currDashSec(), before);

    Step(8);  // 28 frames: under 0.5 s
    EXPECT_TRUE(scene->isDash());
    Step(3);  // 31 frames: past it
    EXPECT_FALSE(scene->isDash());
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 10);
    EXPECT_FLOAT_EQ(scene->Speed(), 10);
    EXPECT_FALSE(runner()._dashParticle->activeSelf());
}

// A dash shows its trail only while effects are on, for the dash's length, and always plays
// "slide" (its own clip here, so no other sound can stand in for it).
TEST_F(RunRulesTest, TheDashTrailFollowsTheEffectsSwitchAndTheDashSoundPlays) {
    WriteTable("sound", R"({"sound": {
      "slide": {"index": 1, "loop": false, "path": "Sounds/SimSlide", "type": "effect", "volume": 1.0, "delay": 0},
      "new-record": {"index": 2, "loop": false, "path": "Sounds/SimBeep", "type": "effect", "volume": 1.0, "delay": 0}}})");
    platform::Resources::Register("Sounds/SimSlide", [] {
        return std::make_shared<platform::AudioClip>("slide-clip", 1,
                                                     std::vector<int16_t>(4410, 0));
    });
    for (const bool effectOff : {false, true}) {
        SCOPED_TRACE(effectOff ? "effects off" : "effects on");
        StartGame(GamePageType::Lobby);
        info->etcInfo().SetEffectOff(effectOff);
        // The scene's trail slot, disabled until a dash, as the game scene's template has it.
        auto* trail = world->CreateObject("MotionTrail")->AddComponent<game::MotionTrail>();
        trail->UseLifeTime = true;
        trail->SetEnabled(false);
        scene->_motionTrail = trail;
        Step();
        scene->StartDash();
        EXPECT_EQ(trail->enabled(), !effectOff);
        if (!effectOff) {
            EXPECT_FLOAT_EQ(trail->EffectLifeTime, 0.5f) << "the lobby's dash length";
        }
        Step();
        int slides = 0;
        for (platform::AudioSource* source : game::SoundMgr::Instance()->busyChannels())
            slides += source->clip() && source->clip()->name() == "slide-clip";
        EXPECT_EQ(slides, 1);
        Step(31);
        EXPECT_FALSE(trail->enabled()) << "the dash is over";
    }
}

TEST_F(RunRulesTest, TheCapLimitsTheVisibleSpeedButNotTheEarningSpeed) {
    struct Case {
        double maxSpeed;
        bool dash;
        float speed;
        double realSpeed;
    };
    for (const Case c : {Case{12, true, 12, 15}, Case{8, false, 8, 10}, Case{40, true, 15, 15}}) {
        SCOPED_TRACE(c.maxSpeed);
        WriteTable("setting", SettingWithMaxSpeed(c.maxSpeed));
        StartGame(GamePageType::Lobby);
        if (c.dash) scene->StartDash();
        const double distance0 = scene->DistanceTraveled();
        const float segment0 = scene->currentSegmentDistance();
        Step(6);
        EXPECT_FLOAT_EQ(scene->Speed(), c.speed);
        EXPECT_DOUBLE_EQ(scene->RealSpeed(), c.realSpeed);
        // Distance accrues with the uncapped speed, the runner moves along the track with the
        // capped.
        EXPECT_NEAR(scene->DistanceTraveled() - distance0, 6 * c.realSpeed * fixedStep(), 1e-9);
        EXPECT_NEAR(scene->currentSegmentDistance() - segment0, 6 * c.speed * fixedStep(), 1e-4);
    }
}

TEST_F(RunRulesTest, DistanceAdvancesByTheFixedStepPerFrameWhateverTheFrameLasts) {
    StartGame(GamePageType::Lobby);
    const double d0 = scene->DistanceTraveled();
    world->Step(1.0 / 20);   // a long frame
    world->Step(1.0 / 240);  // a short one
    EXPECT_NEAR(scene->DistanceTraveled() - d0, 2 * 10 * fixedStep(), 1e-9);
    EXPECT_NEAR(scene->RunningTime(), 1.0 / 20 + 1.0 / 240, 1e-5);

    // Not playing: the track is kept topped up but nothing moves.
    game::TimeMgr::UnplayGame();
    const double d1 = scene->DistanceTraveled();
    Step(10);
    EXPECT_DOUBLE_EQ(scene->DistanceTraveled(), d1);
    EXPECT_EQ(scene->segments().size(), 10u);
}

TEST_F(RunRulesTest, AnExhaustedRunnerRestsAtTheBaseSpeedAndStillCoversDistance) {
    WriteTable("base-stat", kTiredStats);
    StartGame(GamePageType::Lobby);
    game::BattleInfo& battle = info->battleInfo();
    Step(20);
    scene->StartDash();
    ASSERT_TRUE(scene->isDash());
    int frames = 0;
    while (battle.CanRunning() && frames++ < 120) Step();
    ASSERT_FALSE(battle.CanRunning());
    // The next frame sees the exhaustion: it ends the dash at once and drops to DefualtSpeed (5).
    Step();
    EXPECT_FALSE(scene->isDash());
    EXPECT_FLOAT_EQ(scene->Speed(), 5);
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 5);

    const double d0 = scene->DistanceTraveled();
    const float seg0 = scene->currentSegmentDistance();
    scene->StartDash();  // a tap while exhausted
    EXPECT_FALSE(scene->isDash());
    Step();
    EXPECT_NEAR(scene->DistanceTraveled() - d0, 5 * fixedStep(), 1e-9);
    EXPECT_NEAR(scene->currentSegmentDistance() - seg0, 5 * fixedStep(), 1e-5);
    EXPECT_GT(battle.Hp(), 0);  // resting refills

    frames = 0;
    while (!battle.CanRunning() && frames++ < 200) Step();
    ASSERT_TRUE(battle.CanRunning());
    Step();
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 10);  // full speed again once rested
}

TEST_F(RunRulesTest, TheFirstSpeedComputationFixesTheRaceLength) {
    StartGame(GamePageType::Stage);
    EXPECT_DOUBLE_EQ(scene->RaceDistance(), 10 * 30);
    scene->StartDash();
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 15);
    EXPECT_DOUBLE_EQ(scene->RaceDistance(), 300);

    // The lobby has no end.
    StartGame(GamePageType::Lobby);
    EXPECT_EQ(scene->RaceDistance(), std::numeric_limits<double>::max());
}

TEST_F(RunRulesTest, AnUpgradeOfTheSpeedStatTakesEffectInTheRunningScene) {
    StartGame(GamePageType::Lobby);
    info->invenInfo().AddMoney(game::MoneyType::Gold, 10);
    info->invenInfo().BuyBaseStat(StatType::V);
    // Level 2: 10 × (1 × 0.5 + 1).
    EXPECT_DOUBLE_EQ(scene->RealSpeed(), 15);
    EXPECT_EQ(info->invenInfo().Balance(), 0);
}

TEST_F(RunRulesTest, HiredTrainersRunInFormationAndPullTheCameraBack) {
    StartGame(GamePageType::Lobby);
    const Vector3 camAtStart = camera().transform().localPosition();
    EXPECT_EQ(camAtStart, Vector3(0, 0, 0));  // no trainer: the scene's own placement
    EXPECT_TRUE(scene->npcCtrls().empty());

    game::InvenInfo& inven = info->invenInfo();
    inven.AddMoney(game::MoneyType::Gold, 1000);
    inven.BuyTrainer("tr_money");
    inven.BuyTrainer("tr_stamina");
    ASSERT_EQ(scene->npcCtrls().size(), 2u);
    EXPECT_EQ(camera().transform().localPosition(), scene->_camTransforms[1]._pos);
    inven.BuyTrainer("tr_money");  // a level-up, not a hire: no new figure
    EXPECT_EQ(scene->npcCtrls().size(), 2u);
    inven.BuyTrainer("tr_speed");
    ASSERT_EQ(scene->npcCtrls().size(), 3u);
    EXPECT_EQ(camera().transform().localPosition(), scene->_camTransforms[2]._pos);

    Step();
    const Vector3 p = runner().transform().position();
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 q = scene->npcCtrls()[i]->transform().position();
        EXPECT_NEAR(glm::length(q - (p + scene->_trainerPosList[i])), 0, 1e-4) << i;
        EXPECT_TRUE(scene->npcCtrls()[i]->IsMoving());
    }

    // A new scene shows the hired trainers only, in the arena's order, and places the camera.
    ASSERT_TRUE(world->LoadScene("SimScene"));
    scene = world->FindObjectOfType<game::GameScene>();
    EXPECT_EQ(scene->npcCtrls().size(), 3u);
    EXPECT_EQ(camera().transform().localPosition(), scene->_camTransforms[2]._pos);
}

TEST_F(RunRulesTest, TheRaceCameraIsUsedInARace) {
    StartGame(GamePageType::Stage);
    EXPECT_EQ(camera().transform().localPosition(), scene->_raceCamTransform._pos);
}

TEST_F(RunRulesTest, ChoosingAnotherCharacterRebuildsTheRunner) {
    StartGame(GamePageType::Lobby);
    platform::Ref<game::Character> before = runner()._character;
    ASSERT_TRUE(before.IsValid());
    EXPECT_EQ(before->sceneObject().name(), "Runner");
    // Accessories are hidden on the runner.
    EXPECT_FALSE(before->accessories[0]->sceneObject().activeSelf());

    info->storeInfo().UseCharacter(2);
    game::Character* after = runner()._character.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->sceneObject().name(), "Sprinter");
    EXPECT_TRUE(after->transform().IsChildOf(runner().characterCollider->transform()));
    Step();
    EXPECT_FALSE(before.IsValid());  // the old model is gone at the end of the frame
}

}  // namespace

namespace {

class SceneStartTest : public sim_test::SimTest {
  protected:
    void LoadOnly(game::GamePageType page) {
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        info = &mgr->gameInfo();
        info->SetGamePageType(page);
        ASSERT_TRUE(world->LoadScene("SimScene"));
        scene = world->FindObjectOfType<game::GameScene>();
    }
};

TEST_F(SceneStartTest, TheGameUiRootStartsTheLobbyRunAndARaceWaitsForItsCountdown) {
    LoadOnly(game::GamePageType::Lobby);
    EXPECT_EQ(mgr->scene(), scene);
    Step();  // the scene starts and builds its UI root
    ASSERT_NE(mgr->gameUi(), nullptr);
    EXPECT_TRUE(mgr->isInGameUi());
    EXPECT_FALSE(game::TimeMgr::IsPlaying());
    Step();  // the UI root starts and calls back
    EXPECT_TRUE(game::TimeMgr::IsPlaying());
    EXPECT_GE(info->battleInfo().Hp(), info->battleInfo().MaxHp());  // filled, then one frame run

    game::TimeMgr::UnplayGame();
    LoadOnly(game::GamePageType::Stage);
    Step(3);
    EXPECT_FALSE(game::TimeMgr::IsPlaying());
    EXPECT_DOUBLE_EQ(info->battleInfo().Hp(), info->battleInfo().MaxHp());
}

TEST_F(SceneStartTest, WithoutItsUiTheSceneSaysSoAndStillRuns) {
    platform::Resources::Register("Prefabs/Ui/SceneUi/GameSceneUi", [] { return nullptr; });
    LoadOnly(game::GamePageType::Lobby);
    Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Ui/SceneUi/GameSceneUi"), std::string::npos);
    scene->PlayGame();
    Step(60);
    EXPECT_GT(scene->DistanceTraveled(), 9);
}

}  // namespace

namespace {

class DashKeyTest : public sim_test::SimTest {};

TEST_F(DashKeyTest, SpaceOrEnterDashesWhileTheRunPlays) {
    using platform::Input;
    using platform::Key;
    StartGame(game::GamePageType::Stage);
    game::TimeMgr::UnplayGame();  // before the countdown ends
    Input::BeginFrame();
    Input::AddKeyDown(Key::Space);
    Step();
    EXPECT_FALSE(scene->isDash());
    game::TimeMgr::PlayGame();
    Step();
    EXPECT_TRUE(scene->isDash());
    Input::BeginFrame();
    Step(20);
    ASSERT_FALSE(scene->isDash());
    platform::sdk::AdScreen::SetShowingFullscreen(true);  // an advert has the keys
    Input::AddKeyDown(Key::Enter);
    Step();
    platform::sdk::AdScreen::SetShowingFullscreen(false);
    EXPECT_FALSE(scene->isDash());
    Input::BeginFrame();
    Input::AddKeyDown(Key::Enter);
    Step();
    EXPECT_TRUE(scene->isDash());
    Input::BeginFrame();
}

}  // namespace
