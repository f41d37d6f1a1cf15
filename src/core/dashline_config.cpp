#include "core/dashline_config.h"

#include <cmath>

#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace game {

DashlineConfig DashlineConfig::Load() {
    DashlineConfig config;
    const auto text = platform::Resources::LoadText(kPath);
    if (!text) return config;
    try {
        const platform::JsonValue root = platform::Json::Parse(*text);
        if (!root.is_object()) {
            platform::Debug::LogWarning(std::string("config: ") + kPath + " is not an object; using defaults");
            return config;
        }
        if (auto it = root.find("autosaveSec"); it != root.end()) {
            if (it->is_number() && std::isfinite(it->get<double>())) {
                config.autosaveSec = it->get<double>();
            } else {
                platform::Debug::LogWarning(std::string("config: ") + kPath +
                                            ": autosaveSec is not a number; using " +
                                            std::to_string(config.autosaveSec));
            }
        }
    } catch (const platform::JsonError& e) {
        platform::Debug::LogWarning(std::string("config: ") + kPath + ": " + e.what() + "; using defaults");
    }
    return config;
}

}  // namespace game
