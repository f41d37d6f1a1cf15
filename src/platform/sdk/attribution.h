#pragma once
// The install-attribution service, run locally: it is configured and started once per process,
// and says so in the log. The app token is a publisher identifier; it is checked but never logged.

#include <string>

#include "platform/scene/component.h"

namespace platform::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
    std::string appToken;  // 12 lower-case letters and digits
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool eventBufferingEnabled = false;
};

// Sits on the scene object of whoever starts it (a long-lived manager).
class Attribution : public Component {
  public:
    // The first call of the process starts the service; later calls log a warning and do nothing.
    // A token of the wrong form is an error line and no start. True when this call started it.
    bool StartSdk(const AttributionConfig& config);

    static bool started() { return started_; }
    static bool IsValidAppToken(const std::string& token);
    // Tests: back to a process that has not started it.
    static void ResetForTests() { started_ = false; }

  private:
    static inline bool started_ = false;
};

}  // namespace platform::sdk
