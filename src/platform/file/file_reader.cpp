/*
 * Opens the path once and does everything else through that one descriptor: the kind check, the
 * size check and the read loop. The size from fstat only sets the first buffer length, and the end
 * of the file is where read returns 0. Failures put their reason in `why` and return with `out`
 * empty.
 */
#include "platform/file/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Called only once S_ISREG has failed, so the last return covers a kind that none of the tests
// above it name.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Closes the descriptor on every return path of ReadAll; a failed open leaves -1, which is
// skipped.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileReader::Result FileReader::ReadAll(const std::filesystem::path& file, size_t maxBytes,
                                       std::string& out, std::string& why) {
    out.clear();
    why.clear();
    // O_NONBLOCK so that opening a FIFO nobody writes to returns at once; the kind check below
    // then refuses it. It changes nothing for regular files.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        const int err = errno;
        why = err == ENOENT ? "does not exist"
                            : std::string("cannot be opened: ") + std::strerror(err);
        return err == ENOENT ? Result::Missing : Result::Unreadable;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the very file that gets read
    // even if the path is replaced meanwhile.
    if (::fstat(f.fd, &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return Result::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return Result::NotRegular;
    }
    const auto tooLarge = [&] {
        out.clear();
        why = "is larger than " + std::to_string(maxBytes) + " bytes";
        return Result::TooLarge;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    out.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            // The file may have grown since fstat: look for more, one byte past the cap at most.
            if (have > maxBytes) return tooLarge();
            // With maxBytes 10 and a 10 byte file, the buffer grows from 10 to 11: a read of 0
            // then proves the end, while one more byte makes `have` 11 and the file is refused.
            out.resize(std::min(maxBytes + 1, have + 4096));
        }
        const ssize_t n = ::read(f.fd, out.data() + have, out.size() - have);
        if (n < 0) {
            // A signal interrupted the read before any byte came; `have` is unchanged, so the same
            // read is tried again.
            if (errno == EINTR) continue;
            why = std::string("cannot be read: ") + std::strerror(errno);
            out.clear();
            return Result::Unreadable;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    // Cuts off the unused tail of the last growth, or of a file that shrank after fstat.
    out.resize(have);
    if (have > maxBytes) return tooLarge();
    return Result::Ok;
}

}  // namespace platform
