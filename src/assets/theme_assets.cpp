/*
 * Registers one theme-building callback for each distinct path of the lobby and race lists, after
 * setting the lane count in Scenery.
 */
#include "assets/theme_assets.h"

#include <algorithm>

#include "assets/scenery.h"
#include "assets/theme_builder.h"
#include "platform/resources/resources.h"

namespace assets {

void RegisterThemes(const TablePaths& tables) {
    // Lanes for the largest race, and at least the five the shipped races use.
    Scenery::SetRaceLanes(std::max(5, tables.maxRaceRacers));
    std::vector<std::string> all = tables.lobbyThemes;
    for (const std::string& p : tables.raceThemes)
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
    int index = 0;
    for (const std::string& path : all) {
        const bool race = std::find(tables.raceThemes.begin(), tables.raceThemes.end(), path) !=
                          tables.raceThemes.end();
        // The index counts distinct paths, lobby ones first, and ForPath falls back on it for what
        // the name leaves open, so reordering the tables can change such themes.
        const ThemeLook look = ThemeLook::ForPath(path, race, index++);
        // The look is captured by value because the local one ends with this loop pass.
        platform::Resources::Register(path, [look] { return ThemeBuilder::Build(look); });
    }
}

}  // namespace assets
