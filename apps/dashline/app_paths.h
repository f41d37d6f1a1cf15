#pragma once
// Where the tools find things when the command line does not say.

#include <filesystem>

namespace app {

// The resources folder: the nearest "resources" with a Json/ inside, walking up from the
// executable (a build tree or an installed copy), else the source tree's.
std::filesystem::path DefaultResources();

}  // namespace app
