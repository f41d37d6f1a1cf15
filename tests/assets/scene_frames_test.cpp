// Rendered frames of the game scene with the shipped content: the lobby run and a race.

#include <gtest/gtest.h>

#include <set>

#include "asset_env.h"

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

}  // namespace
