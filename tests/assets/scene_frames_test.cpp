// Rendered frames of the game scene with the shipped content: the lobby run and a race.

#include <gtest/gtest.h>

#include <set>

#include "asset_env.h"
#include "platform/render/camera.h"
#include "sim/character_controller.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"
#include "data/arena.h"

namespace {

using asset_test::AssetTest;

// Distinct colours over a coarse grid of the frame: a blank or flat frame has a handful.
size_t ColourVariety(const platform::render::Image& img) {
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
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneFramesTest, RaceFrameShowsTheRacers) {
    StartGame(game::GamePageType::Stage);
    Step(90);
    const auto img = Render("race");
    EXPECT_GT(ColourVariety(img), 150u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Head and feet of a figure inside the main camera's view.
bool InView(const game::CharacterController& figure) {
    const platform::Camera* cam = platform::Camera::main();
    for (float y : {0.0f, 1.8f}) {
        const platform::Vector3 v = cam->WorldToViewportPoint(figure.transform().position() + platform::Vector3(0, y, 0));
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
    for (const std::string& id : arena->_trainers) {
        inven.BuyTrainer(id);
        Step(30);
        ASSERT_EQ(scene->npcCtrls().size(), static_cast<size_t>(inven.GetTrainerCount()));
        EXPECT_TRUE(InView(*scene->_characterController.Get())) << "runner, " << inven.GetTrainerCount() << " trainers";
        for (const auto& npc : scene->npcCtrls())
            EXPECT_TRUE(InView(*npc.Get())) << npc->sceneObject().name() << " of " << inven.GetTrainerCount();
    }
    EXPECT_EQ(scene->npcCtrls().size(), arena->_trainers.size());
    EXPECT_GT(ColourVariety(Render("lobby-group")), 150u);
}

}  // namespace
