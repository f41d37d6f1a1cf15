#pragma once
// Reading a whole file that came from outside the game (an input script, a profile, a
// leaderboard, remote settings) without trusting its kind or its size.
//
// The file must be a regular file (a link to one is followed): a folder, a FIFO (which would
// block for good), a device such as /dev/zero (which never ends) or a socket is refused before a
// byte is read. A file larger than `maxBytes` is refused from its size, and the read stops at
// maxBytes + 1 bytes in case it grows meanwhile, so no input costs more memory than the cap.
//
// Nothing is logged: the reason is a short text for the caller's one error line.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

class FileReader {
  public:
    enum class Result { Ok, Missing, NotRegular, TooLarge, Unreadable };

    // Reads the whole of `file` into `out`. On anything but Ok, `out` is empty and `why` says
    // what is wrong ("is a folder, not a file", "is larger than 1048576 bytes", ...).
    static Result ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                          std::string& why);
};

}  // namespace platform
