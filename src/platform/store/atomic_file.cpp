#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Takes the error number as an argument so that callers can save errno before a cleanup call
// overwrites it.
std::string Reason(std::string_view what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// True when the step may run, which includes an empty hook. A refusal fills in the error just as a
// failed system call would.
bool Allowed(const WriteFaultHook& hook, WriteStep step, const std::filesystem::path& file,
             std::string_view what, std::string& error) {
    if (!hook || hook(step, file)) return true;
    error = std::string(what) + ": injected failure";
    return false;
}

// Uses the error_code overload and drops the result, so a failed cleanup neither throws nor
// replaces the reason already reported.
void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// write() may take only part of the data: if 4 of 10 bytes go out, the next call starts at byte 4
// with 6 left. An interrupted call is repeated. On failure errno is left for the caller.
bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename into `folder` survive a power cut. The folder's entry is synced through the
// folder itself; a folder the player may write and enter but not list (mode 0300) cannot be
// opened for that, so there the whole file system is synced through `file`, the name just put
// in place. Either way the write is as durable as in any other folder.
bool SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& file,
                std::string& error) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        const int fileFd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fileFd < 0) {
            error = Reason("the folder cannot be opened for fsync, and opening " +
                               file.filename().string() + " to sync its file system failed",
                           errno);
            return false;
        }
        const int rc = ::syncfs(fileFd);
        const int err = errno;
        ::close(fileFd);
        if (rc != 0) {
            error = Reason("syncing the file system of a folder that cannot be opened failed", err);
            return false;
        }
        return true;
#else
        (void)file;
#endif
    }
    if (fd < 0) {
        error = Reason("opening the folder for fsync failed", errno);
        return false;
    }
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; the rename has happened either way.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) {
        error = Reason("folder fsync failed", err);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    // Appends to the whole name and keeps the extension: "a.json" becomes "a.json.tmp".
    temp += ".tmp";
    return temp;
}

bool AtomicFile::WriteSynced(const std::filesystem::path& temp, std::string_view bytes,
                             const WriteFaultHook& hook, std::string& error) {
    if (!Allowed(hook, WriteStep::WriteTemp, temp, "writing the temporary file failed", error)) {
        return false;
    }
    // A temporary name is ours alone: whatever stands there (a leftover, or a link someone put
    // there to have us write through it) goes first, and the file is made anew, never followed.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = Reason("creating " + temp.filename().string() + " failed", errno);
        return false;
    }
    if (!WriteFully(fd, bytes)) {
        error = Reason("writing " + temp.filename().string() + " failed", errno);
        ::close(fd);
        RemoveQuietly(temp);
        return false;
    }
    bool synced = Allowed(hook, WriteStep::SyncTemp, temp, "fsync failed", error);
    if (synced && ::fsync(fd) != 0) {
        error = Reason("fsync failed", errno);
        synced = false;
    }
    // close() can report a delayed write error on some file systems.
    if (::close(fd) != 0 && synced) {
        error = Reason("closing " + temp.filename().string() + " failed", errno);
        synced = false;
    }
    if (!synced) RemoveQuietly(temp);
    return synced;
}

bool AtomicFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to,
                         const WriteFaultHook& hook, std::string& error) {
    if (!Allowed(hook, WriteStep::Rename, to, "rename failed", error)) {
        RemoveQuietly(from);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Reason("rename failed", errno);
        RemoveQuietly(from);
        return false;
    }
    if (!Allowed(hook, WriteStep::SyncDir, to.parent_path(), "folder fsync failed", error)) {
        return false;
    }
    return SyncFolder(to.parent_path(), to, error);
}

bool AtomicFile::Verify(const std::filesystem::path& file, std::string_view bytes,
                        const WriteFaultHook& hook, std::string& error) {
    // The hook runs before the read, so a change it makes to the file is seen by the comparison.
    if (!Allowed(hook, WriteStep::ReadBack, file, "reading back failed", error)) return false;
    std::string back;
    // Reads with the default limit of 16 MiB (16u << 20 is 16777216 bytes).
    if (!ReadAll(file, back, error)) {
        error = "reading back failed: " + error;
        return false;
    }
    if (back != bytes) {
        error = "read back " + std::to_string(back.size()) + " bytes that differ from the " +
                std::to_string(bytes.size()) + " written";
        return false;
    }
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes,
                       const WriteFaultHook& hook, std::string& error) {
    const std::filesystem::path temp = TempPathFor(target);
    // The && chain stops at the first step that fails, leaving that step's reason in error.
    return WriteSynced(temp, bytes, hook, error) && Replace(temp, target, hook, error) &&
           Verify(target, bytes, hook, error);
}

bool AtomicFile::ReadAll(const std::filesystem::path& file, std::string& out, std::string& error,
                         size_t maxBytes, bool* cannotRead) {
    out.clear();
    if (cannotRead) *cannotRead = false;
    const auto systemFault = [&](int err) {
        error = std::strerror(err);
        // A missing file or a link that leads nowhere is about the file; the rest is the system.
        if (cannotRead) *cannotRead = err != ENOENT && err != ELOOP && err != ENOTDIR;
        return false;
    };
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return systemFault(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return systemFault(err);
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = "the file holds " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            ::close(fd);
            return systemFault(err);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (out.size() > maxBytes) {
            error = "the file grew past the " + std::to_string(maxBytes) + " bytes allowed";
            out.clear();
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

}  // namespace platform
