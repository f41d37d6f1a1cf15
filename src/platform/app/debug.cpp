/*
 * Sends the three log calls through one writer and ends the process on a failed assertion. Write
 * hands the message to the capture sink, then applies the level filter, and only then builds the
 * line for stderr. The level, sink and assertion handler are plain globals without a lock, so
 * change them while no other thread logs.
 */
#include "platform/app/debug.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text/log_text.h"

namespace platform {
namespace {

LogLevel g_level = LogLevel::Log;
Debug::Sink g_sink;

void Write(LogLevel level, std::string_view message) {
    // The sink gets the caller's raw text, without prefix or escaping, even when the filter drops
    // the line.
    if (g_sink) g_sink(level, message);
    // With the level at Warning (1) a Log message (0) stops here; at None (3) all three kinds do.
    if (level < g_level) return;
    std::string line;
    if (level == LogLevel::Warning) line += "warning: ";
    if (level == LogLevel::Error) line += "error: ";
    // Outside bytes that reach a line unescaped still cannot break it or drive the terminal.
    line += LogText::Line(message);
    line += '\n';
    // A closed or full stderr loses the line, nothing more: the game goes on to its final save.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

[[noreturn]] void DefaultAssert(const char* condition, const char* message, const char* file,
                                int line) {
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
    std::abort();
}

AssertHandler g_assert = nullptr;

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Debug::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Debug::Level() {
    return g_level;
}
void Debug::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

// Matches exactly, case included; on false `out` keeps its old value.
bool Debug::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "log" || text == "info" || text == "debug")
        out = LogLevel::Log;
    else if (text == "warning" || text == "warn")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else if (text == "none" || text == "off")
        out = LogLevel::None;
    else
        return false;
    return true;
}

void SetAssertHandler(AssertHandler handler) {
    g_assert = handler;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    if (g_assert) g_assert(condition, message, file, line);
    // Also reached when an installed handler returns, which keeps the noreturn promise; a handler
    // avoids the abort only by not returning, for example by throwing.
    DefaultAssert(condition, message, file, line);
}

}  // namespace platform
