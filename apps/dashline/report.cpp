#include "report.h"

#include <nlohmann/json.hpp>

#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace app {

std::string BuildReport(platform::World& world, int64_t frames) {
    nlohmann::ordered_json r;
    r["frames"] = frames;
    r["gameSeconds"] = platform::Time::time();
    r["scene"] = world.activeSceneName();
    return r.dump(2);
}

}  // namespace app
