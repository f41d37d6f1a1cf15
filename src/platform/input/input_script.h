#pragma once
// Timed input read from a text file, fed into Input as if the player had done it: for headless
// runs that must press something (scenario checks, screenshots of a given moment) and for
// repeatable window sessions.
//
// One event per line, '#' starts a comment, blank lines are ignored:
//     <seconds> tap <fx> <fy>     a tap at a fraction of the window (0..1, origin top-left)
//     <seconds> key <name>        press and release: space, enter, escape, left, right, up, down
//     <seconds> back              the back key (same as key escape)
//     <seconds> quit              ask the application to quit
//     <seconds> fault             an exception thrown inside the next step (from the Update of
//                                 a component added for it): to see what a frame that fails
//                                 does, through the shipped game
// Times are game seconds since the start, not decreasing from one line to the next. An event is
// delivered in the first frame whose start time has reached it.
//
// The file is outside input and read with bounds: a regular file of at most kMaxFileBytes (read
// with platform/file/file_reader.h), lines
// of at most kMaxLineBytes (a longer line is refused by its number without being copied), a
// UTF-8 byte-order mark at the start is skipped (editors on some systems write one), lines may
// end in CR LF. A word quoted back in an error is escaped and shortened (platform/text/log_text.h),
// so a NUL, an escape code or a huge word cannot turn the one error line into something else.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/math_types.h"

namespace platform {

class InputScript {
  public:
    enum class Action { Tap, Key, Quit, Fault };
    struct Event {
        double time = 0;
        Action action = Action::Tap;
        Vector2 at{0, 0};  // Tap: fractions of the window
        Key key = Key::Space;
        int line = 0;
    };

    static constexpr size_t kMaxFileBytes = 4 << 20;  // a day of one tap a second is ~1.5 MB
    static constexpr size_t kMaxLineBytes = 4096;

    // Reads a script; on a mistake returns nothing and puts "<source>:<line>: <reason>" in *error.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                            std::string* error);

    // Delivers every event due at `timeSec` that was not delivered yet, for a window of
    // `width` × `height` pixels. Returns how many were delivered.
    size_t Feed(double timeSec, int width, int height);

    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace platform
