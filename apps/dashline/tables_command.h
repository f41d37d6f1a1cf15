#pragma once
// `dashline tables check [--resources DIR]`.

#include <string>

namespace app {

// Loads and checks every table of DIR/Json (the shipped tables when DIR is empty); prints one
// line per table and per problem on stdout. Returns 0 when all is well, 1 otherwise (2 for a
// resources folder that does not exist).
int RunTablesCheck(const std::string& resources);

}  // namespace app
