#pragma once
// One-line debug log and the assertion for our own bugs.
//
// Every call writes exactly one line to stderr (line breaks, control bytes and broken UTF-8 in a
// message are escaped and the line is capped: LogText::Line), prefixed
// with its level for warnings and errors. The level filter is set from `--log-level`. Tests can
// install a capture sink to read what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Log = 0, Warning = 1, Error = 2, None = 3 };

class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Lines below this level are dropped (they still reach a capture sink).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "log", "warning", "error", "none"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // A sink receives every line (level, text) before filtering; pass an empty function to remove.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

// Replaceable handler for failed assertions; the default prints the message and aborts.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file,
                               int line);
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace platform

#define DASH_ASSERT(cond, message)                                                   \
    do {                                                                             \
        if (!(cond)) ::platform::AssertFailed(#cond, (message), __FILE__, __LINE__); \
    } while (0)
