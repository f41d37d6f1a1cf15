#pragma once
// The JSON summary of a run, written by --report at exit.

#include <cstdint>
#include <string>

namespace platform {
class World;
}

namespace app {

std::string BuildReport(platform::World& world, int64_t frames);

}  // namespace app
