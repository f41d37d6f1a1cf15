// Rendered frames of the game scene with the shipped content: the lobby run and a race.

#include <gtest/gtest.h>

#include <set>

#include "asset_env.h"
#include "assets/dash_sparks.h"
#include "assets/segment_props.h"
#include "data/arena.h"
#include "fx/motion_trail.h"
#include "fx/motion_trail_renderer.h"
#include "fx/runtime_sprites.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "sim/character_controller.h"
#include "sim/track_segment.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"

namespace {

using asset_test::AssetTest;

// Distinct colours over a coarse grid of the frame: a blank or flat frame has a handful.
size_t ColourVariety(const platform::render::Image& img) {
    // Each channel is cut to its top 5 bits and the three are packed into one number, so shades
    // less than 8 levels apart mostly merge. (200, 100, 50) becomes 25, 12 and 6, stored as 25 *
    // 1024 + 12 * 32 + 6 = 25990.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height(); y += 8)
        for (int x = 0; x < img.width(); x += 8) {
            const glm::u8vec4 p = img.At(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return colours.size();
}

class SceneFramesTest : public AssetTest {};

TEST_F(SceneFramesTest, LobbyFrameShowsTheRun) {
    StartGame(game::GamePageType::Lobby);
    Step(90);
    const auto img = Render("lobby");
    EXPECT_GT(ColourVariety(img), 150u);
    // The lobby scene has a finish line object as well; only its visual child is switched off.
    EXPECT_FALSE(world->Find("FinishLine")->transform().Find("Visual")->sceneObject().activeSelf());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneFramesTest, ThePlayableAtlasHoldsABadgePerCharacter) {
    StartGame(game::GamePageType::Lobby);
    game::RuntimeSprites* atlas = scene->_playableAtlas.Get();
    ASSERT_NE(atlas, nullptr);
    // Without this an empty table would let the loop pass with nothing checked.
    ASSERT_FALSE(tables.characters.empty());
    for (const auto& c : tables.characters) {
        auto sprite = atlas->GetSprite(c.iconName);
        ASSERT_NE(sprite, nullptr) << c.iconName;
        ASSERT_NE(sprite->texture(), nullptr);
        // Coloured in the middle, clear in the corner.
        EXPECT_EQ(sprite->texture()->image().At(0, 0).a, 0);
        EXPECT_EQ(sprite->texture()->image().At(32, 40).a, 255);
    }
}

// Before the countdown ends the figures crouch at the line.
TEST_F(SceneFramesTest, RaceFiguresWaitInTheStartPoseUntilTheCountdownEnds) {
    // Repeats only the loading half of StartGame, which would go on to call PlayGame and start the
    // race clock. The page type is set before the scene loads, so that it comes up as a race.
    world = std::make_unique<platform::World>();
    mgr = game::GameMgr::Instance();
    info = &mgr->gameInfo();
    info->SetGamePageType(game::GamePageType::Stage);
    ASSERT_TRUE(world->LoadScene("GameScene"));
    scene = world->FindObjectOfType<game::GameScene>();
    ASSERT_NE(scene, nullptr);
    Step(30);
    // Guards the loop below, which would pass without checking a single figure if there were no
    // racers.
    ASSERT_FALSE(scene->npcCtrls().empty());
    for (const auto& npc : scene->npcCtrls()) {
        const auto* model = npc->_character.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->animator->IsInState(platform::Animator::StringToHash("Start")));
    }
    EXPECT_GT(ColourVariety(Render("race-start")), 150u);
}

TEST_F(SceneFramesTest, RaceFrameShowsTheRacers) {
    StartGame(game::GamePageType::Stage);
    Step(90);
    const auto img = Render("race");
    EXPECT_GT(ColourVariety(img), 150u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneFramesTest, ADashLeavesGhostsAndSparks) {
    StartGame(game::GamePageType::Lobby);
    Step(60);
    scene->StartDash();
    // Long enough for several ghosts to appear, yet still within the dash, as the next line
    // confirms.
    Step(24);
    ASSERT_TRUE(scene->isDash());
    game::MotionTrail* trail = scene->_motionTrail.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_GE(trail->activeGhostCount(), 3u);
    for (platform::Transform* child : trail->transform().children()) {
        // Inactive children are ghosts not on show at the moment, so their meshes are not judged.
        if (!child->sceneObject().activeSelf()) continue;
        const auto* ghost = child->sceneObject().GetComponent<game::MotionTrailRenderer>();
        ASSERT_NE(ghost, nullptr);
        ASSERT_NE(ghost->bakedMesh(), nullptr);
        EXPECT_GT(ghost->bakedMesh()->TriangleCount(), 100u);  // the runner's whole pose
    }
    platform::SceneObject* sparks = scene->_characterController->_dashParticle.Get();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->GetComponent<assets::DashSparks>()->liveCount(), 5);
    EXPECT_GT(ColourVariety(Render("lobby-dash")), 150u);
}

// A race keeps every piece it laid; those the camera has passed are not drawn, those ahead are.
TEST_F(SceneFramesTest, PiecesLeftBehindInARaceAreNotDrawn) {
    StartGame(game::GamePageType::Stage);
    // Ten seconds at 60 frames a second, so that the camera has left several pieces behind.
    Step(600);
    const float camZ = platform::Camera::main()->transform().position().z;
    int hidden = 0;
    for (const auto& seg : scene->pastSegments()) {
        ASSERT_TRUE(seg.IsValid());
        auto* culler = seg->objectRoot->GetComponent<assets::SegmentProps>();
        ASSERT_NE(culler, nullptr);
        const float farEnd = seg->transform().position().z + seg->worldLength();
        // Only pieces whose far end lies more than two margins behind the camera are judged;
        // nearer ones may be in either state.
        if (farEnd < camZ - 2 * assets::SegmentProps::kMarginBehind) {
            EXPECT_TRUE(culler->hidden());
            std::vector<platform::MeshRenderer*> renderers;
            seg->sceneObject().GetComponentsInChildren(renderers);
            // Checks the renderers themselves, since the culler's flag alone does not prove that
            // nothing is drawn.
            for (auto* r : renderers) EXPECT_FALSE(r->enabled());
            ++hidden;
        }
    }
    // At least four pieces must have been judged, or the loop above could pass by finding none.
    EXPECT_GT(hidden, 3);
    // The finish stands where the race ends; the lobby has none.
    platform::SceneObject* finish = world->Find("FinishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR(finish->transform().position().z, scene->RaceDistance(), 1e-3);
    EXPECT_TRUE(finish->transform().Find("Visual")->sceneObject().activeSelf());
    // The pieces still in use must stay visible, which a culler that hid everything would fail.
    for (const auto& seg : scene->segments())
        EXPECT_FALSE(seg->objectRoot->GetComponent<assets::SegmentProps>()->hidden());
    EXPECT_GT(ColourVariety(Render("race-later")), 150u);
}

// Accepts Idle0 to Idle4, because the variant is picked at random for each figure at the finish.
bool InAnIdleVariant(const game::CharacterController& c) {
    const auto* a = c._character->animator.Get();
    for (int k = 0; k < 5; ++k)
        if (a->IsInState(platform::Animator::StringToHash("Idle" + std::to_string(k)))) return true;
    return false;
}

// Everybody crosses the line, stops on it and plays one of the finish idles.
TEST_F(SceneFramesTest, TheRaceFieldStopsAtTheFinishAndIdles) {
    StartGame(game::GamePageType::Stage);
    // The runner and the other racers together. The pointers are collected after StartGame, which
    // loads the scene that holds them.
    std::vector<game::CharacterController*> field = {scene->_characterController.Get()};
    for (const auto& npc : scene->npcCtrls()) field.push_back(npc.Get());
    int frames = 0;
    // Looks at animator states only; where the figures stand is checked separately below.
    auto allIdle = [&] {
        for (auto* c : field)
            if (!InAnIdleVariant(*c)) return false;
        return true;
    };
    while (!allIdle() && frames < 60 * 60) Step(), ++frames;
    // The wait is capped at 3600 frames, a minute at 60 a second, so a racer that never finishes
    // fails here instead of hanging the test.
    ASSERT_TRUE(allIdle()) << "after " << frames << " frames";
    // The extra frames would expose a figure that plays its idle but keeps sliding past the line.
    Step(40);
    for (auto* c : field)
        EXPECT_NEAR(c->transform().position().z, scene->RaceDistance(), 0.5)
            << c->sceneObject().name();
    EXPECT_GT(ColourVariety(Render("race-finish")), 150u);
}

// Head and feet of a figure inside the main camera's view.
bool InView(const game::CharacterController& figure) {
    const platform::Camera* cam = platform::Camera::main();
    // Tests two points on the figure's upright axis, at the ground and 1.8 above it; its width is
    // not considered.
    for (float y : {0.0f, 1.8f}) {
        const platform::Vector3 v =
            cam->WorldToViewportPoint(figure.transform().position() + platform::Vector3(0, y, 0));
        // The view spans 0 to 1 in x and y, and z must be positive to be in front of the camera.
        // Feet at y = -0.02 fail even with the head at 0.4.
        if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    }
    return true;
}

TEST_F(SceneFramesTest, TheWholeTrainerGroupStaysInView) {
    StartGame(game::GamePageType::Lobby);
    game::InvenInfo& inven = info->invenInfo();
    inven.AddMoney(game::MoneyType::Gold, 1e15);
    inven.AddMoney(game::MoneyType::Gem, 1e12);
    const game::Res::Arena* arena = game::ResLookup::Arena(inven.UsedArena());
    ASSERT_NE(arena, nullptr);
    // Trainers are bought one at a time and the view is checked after each, because every group
    // size has to fit, not just the full one.
    for (const std::string& id : arena->_trainers) {
        inven.BuyTrainer(id);
        Step(30);
        // The expected size comes from the inventory and not from the loop, so a trainer owned at
        // the start does not upset it.
        ASSERT_EQ(scene->npcCtrls().size(), static_cast<size_t>(inven.GetTrainerCount()));
        EXPECT_TRUE(InView(*scene->_characterController.Get()))
            << "runner, " << inven.GetTrainerCount() << " trainers";
        for (const auto& npc : scene->npcCtrls())
            EXPECT_TRUE(InView(*npc.Get()))
                << npc->sceneObject().name() << " of " << inven.GetTrainerCount();
    }
    // By the end the whole roster must be on the track, so no purchase was silently refused.
    EXPECT_EQ(scene->npcCtrls().size(), arena->_trainers.size());
    EXPECT_GT(ColourVariety(Render("lobby-group")), 150u);
}

}  // namespace
