// Every theme of the tables, streamed in the game scene and rendered: each must show a frame of
// its own (sky, ground and scenery differ), not one look repeated under many names.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "asset_env.h"

namespace {

using asset_test::AssetTest;

// Mean colour of four horizontal bands (sky, horizon, middle ground, foreground).
using Signature = std::array<glm::vec3, 4>;

Signature Sign(const platform::render::Image& img) {
    Signature s{};
    const int bands = static_cast<int>(s.size());
    for (int b = 0; b < bands; ++b) {
        glm::dvec3 sum(0);
        int n = 0;
        for (int y = img.height() * b / bands; y < img.height() * (b + 1) / bands; y += 4)
            for (int x = 0; x < img.width(); x += 4, ++n) {
                const glm::u8vec4 p = img.At(x, y);
                sum += glm::dvec3(p.r, p.g, p.b);
            }
        s[b] = glm::vec3(sum / static_cast<double>(n));
    }
    return s;
}

float Distance(const Signature& a, const Signature& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += glm::length(a[i] - b[i]);
    return d;
}

std::string ShotName(const std::string& path) {
    return "theme-" + path.substr(path.find_last_of('/') + 1);
}

class ThemeFramesTest : public AssetTest {};

TEST_F(ThemeFramesTest, EveryThemeLooksItsOwnWay) {
    std::vector<std::pair<std::string, game::GamePageType>> themes;
    for (const auto& p : tables.lobbyThemes) themes.emplace_back(p, game::GamePageType::Lobby);
    for (const auto& p : tables.raceThemes) themes.emplace_back(p, game::GamePageType::Stage);
    ASSERT_GE(themes.size(), 2u);

    std::vector<Signature> signs;
    for (const auto& [path, page] : themes) {
        StartGame(page);
        scene->ReloadArena(path);
        Step(75);
        ASSERT_NE(scene->currentTheme(), nullptr) << path;
        signs.push_back(Sign(Render(ShotName(path))));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (size_t i = 0; i < signs.size(); ++i)
        for (size_t j = i + 1; j < signs.size(); ++j)
            EXPECT_GT(Distance(signs[i], signs[j]), 24.0f)
                << themes[i].first << " and " << themes[j].first << " look alike";
}

}  // namespace
