#pragma once
// The JSON summary of a run, written by --report at exit.

#include <cstdint>
#include <string>

namespace platform {
class World;
}

namespace app {

class LiveCounts;

// `live`, when given, adds the live-object counts sampled during the run ("live": now and max).
std::string BuildReport(platform::World& world, int64_t frames, const LiveCounts* live = nullptr);

}  // namespace app
