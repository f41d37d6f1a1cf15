#pragma once
// Helpers of the data tests: point the resource loader at a fixture folder for one scope, and
// capture what the debug log receives.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/debug.h"
#include "platform/resources/resources.h"

namespace data_test {

inline std::filesystem::path Fixture(const std::string& relative) {
    return std::filesystem::path(DASHLINE_FIXTURES_DIR) / "data" / relative;
}

// Sets the resources root for the lifetime of the object and restores the previous one.
class ScopedRoot {
  public:
    explicit ScopedRoot(const std::filesystem::path& dir) : previous_(platform::Resources::Root()) {
        platform::Resources::SetRoot(dir);
    }
    ~ScopedRoot() { platform::Resources::SetRoot(previous_); }
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;

  private:
    std::filesystem::path previous_;
};

// Collects every log line while alive.
class LogCapture {
  public:
    LogCapture() {
        platform::Debug::SetSink(
            [this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::Debug::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace data_test
