#pragma once
// One game per data folder. Two games writing one settings.json overwrite each other's progress
// without a word (and share its temporary file), so whoever writes the save takes an advisory
// lock (flock) on `<data dir>/dashline.lock` first and keeps it until it ends. The file holds
// the holder's process id, so a second game can say who has it. The kernel drops the lock when
// the holder dies, however it dies: a crash or a kill never leaves the folder locked.
//
// Readers (`save show`, `save export`) take no lock: they read without writing anything.

#include <filesystem>
#include <string>

namespace platform {

class DataDirLock {
public:
    static constexpr const char* kFileName = "dashline.lock";

    DataDirLock() = default;
    ~DataDirLock() { Release(); }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `dir` (which must exist). False with one line in `why` when another
    // process holds it ("... is in use by process 1234 ...") or the file cannot be opened.
    bool Acquire(const std::filesystem::path& dir, std::string& why);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
