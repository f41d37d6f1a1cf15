#pragma once
// Registers a runner model template under every character, trainer and racer path the tables
// name, each with its own look.

#include "assets/table_paths.h"

namespace assets {

void RegisterModels(const TablePaths& tables);

}  // namespace assets
