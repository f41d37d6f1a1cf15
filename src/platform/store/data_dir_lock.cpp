#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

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

// The lock PrepareWrite guards (the first one the process took) and what guards it.
std::mutex g_lockGuardMutex;
DataDirLock* g_guardedLock = nullptr;
std::atomic<bool> g_folderLost{false};

bool SameFolderPath(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const auto absA = std::filesystem::absolute(a, ec).lexically_normal();
    const auto absB = std::filesystem::absolute(b, ec).lexically_normal();
    return absA == absB || absA / "" == absB || absA == absB / "";
}

// Makes `dir` and its missing parents, each the player's alone (0700), as the start-up check does.
bool MakeLockFolder(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::vector<std::filesystem::path> missing;  // deepest first
    for (std::filesystem::path p = std::filesystem::absolute(dir, ec);
         !std::filesystem::is_directory(p, ec) && p != p.parent_path(); p = p.parent_path())
        missing.push_back(p);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            why = "cannot create the data folder " + dir.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        why = "the data folder " + dir.string() + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace

DataDirLock::TakeResult DataDirLock::Take(const std::filesystem::path& dir, int& fd,
                                          std::string& why, std::string& holder) const {
    const std::filesystem::path file = dir / kFileName;
    // O_NOFOLLOW: the lock file is ours; a link there is refused rather than truncated.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                AtomicFile::kFileMode);
    if (fd < 0) {
        why = "store: cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return TakeResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        TakeResult result = TakeResult::Failed;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            holder = pid.empty() ? std::string("another process") : "process " + pid;
            why = "store: the data folder " + dir.string() + " is in use by " + holder +
                  " (another game?); only one game may use a data folder at a time";
            result = TakeResult::Busy;
        } else {
            why = "store: cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        fd = -1;
        return result;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the name of the holder is missing.
    }
    return TakeResult::Taken;
}

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string& why) {
    Release();
    int fd = -1;
    std::string holder;
    if (Take(dir, fd, why, holder) != TakeResult::Taken) return false;
    std::lock_guard guard(g_lockGuardMutex);
    fd_ = fd;
    dir_ = dir;
    lost_ = false;
    if (!g_guardedLock) {
        g_guardedLock = this;
        g_folderLost = false;
    }
    return true;
}

void DataDirLock::Release() {
    std::lock_guard guard(g_lockGuardMutex);
    if (g_guardedLock == this) {
        g_guardedLock = nullptr;
        g_folderLost = false;
    }
    lost_ = false;
    lostWhy_.clear();
    if (fd_ < 0) return;
    // The file stays: removing it would let a third process lock a new file while a second one
    // still waits on the old.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

DataDirLock::Guard DataDirLock::PrepareWrite(const std::filesystem::path& dir, std::string& why) {
    std::lock_guard guard(g_lockGuardMutex);
    DataDirLock* lock = g_guardedLock;
    if (!lock || !SameFolderPath(lock->dir_, dir)) {
        // Nobody's lock to keep (a tool, a test, the browser's folder): the folder only.
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return Guard::Ready;
        return MakeLockFolder(dir, why) ? Guard::Ready : Guard::Failed;
    }
    if (lock->lost_) {
        why = lock->lostWhy_;  // the whole story, for whichever writer is first to say it
        return Guard::Lost;
    }
    struct stat lockedFile {
    }, named{};
    const std::filesystem::path file = dir / kFileName;
    if (lock->fd_ >= 0 && ::fstat(lock->fd_, &lockedFile) == 0 &&
        ::lstat(file.c_str(), &named) == 0 && lockedFile.st_dev == named.st_dev &&
        lockedFile.st_ino == named.st_ino)
        return Guard::Ready;

    // The folder (or the lock file in it) went away under us: the lock guards nothing any more.
    // Nothing is written before it is taken again.
    if (!MakeLockFolder(dir, why)) return Guard::Failed;
    int fd = -1;
    std::string takeWhy, holder;
    switch (lock->Take(dir, fd, takeWhy, holder)) {
        case TakeResult::Taken:
            if (lock->fd_ >= 0) ::close(lock->fd_);
            lock->fd_ = fd;
            why = "store: the data folder " + dir.string() +
                  " or its lock file was removed while the game ran; made it again and locked it "
                  "again";
            return Guard::Retaken;
        case TakeResult::Busy:
            if (lock->fd_ >= 0) ::close(lock->fd_);
            lock->fd_ = -1;
            lock->lost_ = true;
            g_folderLost = true;
            why = "store: the data folder " + dir.string() +
                  " was removed while the game ran and " + holder +
                  " (another game?) has taken it since; this game saves nothing there any more, so "
                  "its "
                  "play from now on is not saved";
            lock->lostWhy_ = why;
            return Guard::Lost;
        case TakeResult::Failed:
            break;
    }
    why = takeWhy;
    return Guard::Failed;
}

bool DataDirLock::Lost() {
    return g_folderLost.load();
}

}  // namespace platform
