#pragma once
// Outside bytes made safe for one log line: a server's answer, a line of an input script, a
// member name from a hand-edited file. Such bytes may hold anything — terminal escape codes, NUL,
// line breaks that would forge a second log line, UTF-8 cut in the middle of a character, or
// hundreds of megabytes.
//
// Escape keeps printable ASCII and well-formed UTF-8 characters as they are and writes every
// other byte as \xNN (a line break as \n, a tab as \t, a carriage return as \r, the backslash
// itself as \\), so the line stays one line, shows exactly which bytes were there and cannot
// drive the terminal (C0 and C1 control characters, DEL, malformed and overlong UTF-8 are all
// escaped). At most `maxChars` characters of output are produced, ending on a whole escape or
// character; when input is left over, "… (N bytes in all)" follows.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LogText {
  public:
    static constexpr size_t kDefaultMaxChars = 200;
    static constexpr size_t kMaxLineChars = 2000;

    static std::string Escape(std::string_view bytes, size_t maxChars = kDefaultMaxChars);
    // The last guard of every line the game writes to its log or its error output (Debug and the
    // commands' one-line errors go through it): the same escapes, except that a backslash stays
    // as it is (a line may hold text Escape has made safe already), and a cap of kMaxLineChars.
    // Whatever a caller forgot to escape, a line stays one line and cannot drive the terminal.
    static std::string Line(std::string_view text, size_t maxChars = kMaxLineChars);

  private:
    static std::string EscapeBytes(std::string_view bytes, size_t maxChars, bool escapeBackslash);
};

}  // namespace platform
