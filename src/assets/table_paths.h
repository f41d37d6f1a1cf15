#pragma once
// The asset paths the shipped data tables name: theme paths of the `track` and `race` tables and
// model template paths of the `character`, `trainer` and `racer` tables, plus the largest trainer
// and racer counts the scene must have slots for. Read straight from the JSON text resources
// when the assets are registered, so every path a table names gets an asset.
//
// A table that is missing or unreadable contributes nothing (one warning line); the loaders
// report the real fault when the game asks for the table.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace assets {

struct ModelPath {
    std::string path;
    std::string id;
    std::string iconName;
    int index = 0;  // position in its table
    std::optional<glm::vec4> color, color2;

    // The template's own name: the last part of its path ("Prefabs/Characters/Jay" -> "Jay").
    std::string name() const;
};

struct TablePaths {
    std::vector<std::string> lobbyThemes;  // `track` themePath values, first appearance order
    std::vector<std::string> raceThemes;   // `race` themePath values
    std::vector<ModelPath> characters, trainers, racers;
    int maxArenaTrainers = 0;  // longest `trainers` list of an arena
    int maxRaceRacers = 0;     // longest `racers` list of a race

    // Reads the tables through platform::Resources (the resources root must be set).
    static TablePaths Read();
    // The same from table texts (tests); a null text is a missing table.
    static TablePaths FromTexts(const std::string* track, const std::string* race,
                                const std::string* character, const std::string* trainer,
                                const std::string* racer, const std::string* arena);
};

}  // namespace assets
