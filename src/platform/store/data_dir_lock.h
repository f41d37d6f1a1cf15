#pragma once
// One game per data folder. Two games writing one settings.json overwrite each other's progress
// without a word (and share its temporary file), so whoever writes the save takes an advisory
// lock (flock) on `<data dir>/dashline.lock` first and keeps it until it ends. The file holds
// the holder's process id, so a second game can say who has it. The kernel drops the lock when
// the holder dies, however it dies: a crash or a kill never leaves the folder locked.
//
// The lock lives on the lock file, not on the folder's name: deleting the folder under a running
// game takes the lock file along, and a second game would find a folder without a lock. So every
// write in the data folder goes through PrepareWrite first, which sees that the lock file is no
// longer the one held, makes the folder again and takes the lock again before anything is
// written. When another game took it in between, this game has lost the folder for good: it
// writes nothing there any more (the other game's save is now the one on disk) and says so once.
//
// Readers (`save show`, `save export`) take no lock: they read without writing anything.

#include <atomic>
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
    // The first lock a process holds is the one PrepareWrite keeps guarding.
    bool Acquire(const std::filesystem::path& dir, std::string& why);
    void Release();
    bool held() const { return fd_ >= 0; }

    enum class Guard {
        Ready,    // the folder is there and, where this process holds its lock, still guarded
        Retaken,  // the folder or its lock file had gone: made again and locked again (`why` says
                  // so)
        Failed,   // the folder cannot be made or locked now (`why`); try again later
        Lost,     // another process holds the folder now (`why`): write nothing there, ever
    };
    // Makes `dir` ready for a write; every writer in the data folder calls it first. A missing
    // folder is made (0700, with missing parents). When this process holds the lock of `dir`,
    // the lock file in the folder must still be the one locked; if it is not, the lock is taken
    // again on a new file (see above). Thread-safe.
    static Guard PrepareWrite(const std::filesystem::path& dir, std::string& why);
    // True once this process has lost its data folder to another process.
    static bool Lost();

  private:
    enum class TakeResult { Taken, Busy, Failed };
    TakeResult Take(const std::filesystem::path& dir, int& fd, std::string& why,
                    std::string& holder) const;

    int fd_ = -1;
    std::filesystem::path dir_;
    bool lost_ = false;
    std::string lostWhy_;
};

}  // namespace platform
