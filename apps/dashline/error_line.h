#pragma once
// The commands' one-line errors on stderr ("dashline: ..."). A line may quote an argument, a
// path or a file's bytes, so it goes through the log's own guard (control bytes and broken UTF-8
// escaped, the length capped): it stays one line and cannot drive the terminal.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/log_text.h"

namespace app {

inline void ErrorLine(std::string_view message) {
    const std::string line = "dashline: " + platform::LogText::Line(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// A command line refused: its error line, and 2, the exit status of a refused command.
inline int RefuseCommand(std::string_view message) {
    ErrorLine(message);
    return 2;
}

}  // namespace app
