/*
 * Starts the attribution service once per process and puts the outcome in the log. StartSdk turns
 * away a repeated start, then a malformed token, and after that sets the flag shared by all
 * Attribution components and logs the chosen settings.
 */
#include "platform/sdk/attribution.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace platform::sdk {

namespace {
const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}
const char* LevelName(AttributionLogLevel l) {
    switch (l) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "info";
}
}  // namespace

bool Attribution::IsValidAppToken(const std::string& token) {
    // all_of is true for an empty range, so the length test is what refuses an empty token.
    return token.size() == 12 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

bool Attribution::StartSdk(const AttributionConfig& config) {
    if (started_) {
        Debug::LogWarning("attribution: already started in this process; ignored");
        return false;
    }
    if (!IsValidAppToken(config.appToken)) {
        Debug::LogError(
            "attribution: the app token is not 12 lower-case letters and digits; not started");
        return false;
    }
    // Set after both checks, so a refused token leaves the service free to start on a later call.
    started_ = true;
    Debug::Log(std::string("attribution: started (") + EnvironmentName(config.environment) +
               ", log level " + LevelName(config.logLevel) +
               (config.allowSuppressLogLevel ? ", suppression allowed" : "") +
               ", event buffering " + (config.eventBufferingEnabled ? "on" : "off") + ")");
    return true;
}

}  // namespace platform::sdk
