#pragma once
// Registers a ThemeData under every theme path of the `track` and `race` tables. A path used by a
// race gets a straight course (racers run along z beside the runner).

#include "assets/table_paths.h"

namespace assets {

void RegisterThemes(const TablePaths& tables);

}  // namespace assets
