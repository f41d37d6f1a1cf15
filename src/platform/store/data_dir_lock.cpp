#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/store/atomic_file.h"

namespace platform {
namespace {

// The process id the holder wrote, or empty when the file holds none (yet).
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buffer[i])); ++i)
        pid += buffer[i];
    return pid;
}

}  // namespace

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string& why) {
    Release();
    const std::filesystem::path file = dir / kFileName;
    // O_NOFOLLOW: the lock file is ours; a link there is refused rather than truncated.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                          AtomicFile::kFileMode);
    if (fd < 0) {
        why = "store: cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            why = "store: the data folder " + dir.string() + " is in use by " +
                  (pid.empty() ? std::string("another process") : "process " + pid) +
                  " (another game?); only one game may use a data folder at a time";
        } else {
            why = "store: cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the name of the holder is missing.
    }
    fd_ = fd;
    return true;
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it would let a third process lock a new file while a second one
    // still waits on the old.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
