// Reading asset paths out of table texts: records in file order, repeated paths once, counts of
// list texts, colours, and damaged tables that contribute nothing instead of stopping the game.

#include "assets/table_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/debug.h"

namespace {

using assets::TablePaths;

TEST(TablePathsTest, ReadsThemeAndModelPathsAndTheLargestGroups) {
    // Row "c" repeats the path of "a", and "d" has no themePath, so four rows should yield just
    // two lobby themes.
    const std::string track = R"({"track": {"a": {"index": 0, "themePath": "Themes/One"},
                                            "b": {"index": 1, "themePath": "Themes/Two"},
                                            "c": {"index": 2, "themePath": "Themes/One"},
                                            "d": {"index": 3}}})";
    // The racers text "x, y,,z" splits into four pieces, one of them empty, so it counts as 3. The
    // empty text of "r2" must not disturb that maximum.
    const std::string race =
        R"({"race": {"r1": {"index": 0, "themePath": "Themes/Race", "racers": "x, y,,z"},
                                          "r2": {"index": 1, "themePath": "Themes/One", "racers": ""}}})";
    // The larger group sits in the second row and ends in a blank piece: "t1,t2,t3, " counts as 3,
    // against 2 for "a1".
    const std::string arena = R"({"arena": {"a1": {"index": 0, "trainers": "t1,t2"},
                                            "a2": {"index": 1, "trainers": "t1,t2,t3, "}}})";
    const std::string character = R"({"character": {
        "c1": {"index": 0, "pfPath": "Prefabs/Characters/Ann", "color": "FF000080", "iconName": "i1"},
        "c2": {"index": 1, "pfPath": "Prefabs/Characters/Bo", "color": "XYZ"}}})";
    const std::string trainer = R"({"trainer": {"t1": {"index": 0, "pfPath": "Prefabs/Trainers/T"},
                                                "t2": {"index": 1, "pfPath": "Prefabs/Trainers/T"}}})";
    // Arguments go by position: track, race, character, trainer, racer, arena. The null in fifth
    // place stands for a racer table that isn't there.
    const TablePaths t =
        TablePaths::FromTexts(&track, &race, &character, &trainer, nullptr, &arena);
    EXPECT_EQ(t.lobbyThemes, (std::vector<std::string>{"Themes/One", "Themes/Two"}));
    // Repeats are dropped within one list only: "Themes/One" is already a lobby theme and still
    // appears here.
    EXPECT_EQ(t.raceThemes, (std::vector<std::string>{"Themes/Race", "Themes/One"}));
    EXPECT_EQ(t.maxRaceRacers, 3);  // blanks are not racers
    EXPECT_EQ(t.maxArenaTrainers, 3);
    ASSERT_EQ(t.characters.size(), 2u);
    // The row has no name field; "Ann" is the last segment of its pfPath.
    EXPECT_EQ(t.characters[0].name(), "Ann");
    EXPECT_EQ(t.characters[0].iconName, "i1");
    ASSERT_TRUE(t.characters[0].color.has_value());
    EXPECT_FLOAT_EQ(t.characters[0].color->r, 1);
    // The last two hex digits are alpha: 80 is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(t.characters[0].color->a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(t.characters[1].color.has_value());  // a bad colour text: the palette decides
    EXPECT_EQ(t.characters[1].index, 1);
    ASSERT_EQ(t.trainers.size(), 1u);  // one template, registered once
    EXPECT_TRUE(t.racers.empty());     // a missing table
}

TEST(TablePathsTest, DamagedTablesContributeNothingWithAWarning) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it has to be reset before this test
    // returns.
    platform::Debug::SetSink([&](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    const std::string broken = R"({"track": {"a": {"themePath": "Themes/One"})";
    const std::string wrongShape = R"({"track": ["Themes/One"]})";
    const std::string otherTable = R"({"race": {"a": {"themePath": "Themes/One"}}})";
    for (const std::string* text : {&broken, &wrongShape, &otherTable}) {
        const TablePaths t =
            TablePaths::FromTexts(text, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(t.lobbyThemes.empty()) << *text;
    }
    platform::Debug::SetSink(nullptr);
    // The count spans all three calls, so the null tables passed beside each text must stay silent
    // too.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("assets: table 'track'"), std::string::npos);
}

}  // namespace
