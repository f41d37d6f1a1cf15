#pragma once
// Crash-safe file replacement for the settings store.
//
// Write(target, bytes) writes `<target>.tmp` in the same folder, flushes and fsyncs it, renames it
// over `target`, fsyncs the folder (so the rename itself survives a power cut) and finally reads
// `target` back and compares it byte for byte. Because rename() replaces atomically, a crash at any
// point leaves either the old file or the new one under `target`, never a mix. A failed step
// removes the temporary file, so nothing is left behind. A folder that may be written but not
// read (mode 0300) cannot be opened to fsync it; there the file system holding the new file is
// synced instead (syncfs), which makes the rename just as durable.
//
// Every function reports failure as false plus a one-line reason ("rename failed: Permission
// denied"); none of them logs, the caller decides what the player sees. POSIX only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The steps of a write, in order; a fault hook can fail any of them (tests).
enum class WriteStep { WriteTemp, SyncTemp, Rename, SyncDir, ReadBack };

// Called before each step with the file the step is about to touch; returning false makes the step
// fail as if the system call had. The hook may also alter the file (a ReadBack hook that corrupts
// the target shows the read-back check at work). An empty hook lets every step run.
using WriteFaultHook = std::function<bool(WriteStep step, const std::filesystem::path& file)>;

class AtomicFile {
  public:
    // The temporary name used for `target`: "<target>.tmp".
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

    // The whole sequence described above.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      const WriteFaultHook& hook, std::string& error);

    // The pieces of Write, for callers that move other files between writing and renaming.
    // WriteSynced writes and fsyncs `temp` (removed again on failure).
    static bool WriteSynced(const std::filesystem::path& temp, std::string_view bytes,
                            const WriteFaultHook& hook, std::string& error);
    // Renames `from` over `to` and fsyncs the folder of `to`; `from` is removed on failure.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to,
                        const WriteFaultHook& hook, std::string& error);
    // Reads `file` back and compares it with `bytes`.
    static bool Verify(const std::filesystem::path& file, std::string_view bytes,
                       const WriteFaultHook& hook, std::string& error);

    // Reads the whole file; false with a reason when it is missing or unreadable, when it is not
    // a regular file (a FIFO would block, /dev/zero never ends: both are refused before anything
    // is read; a symlink to a regular file is followed) or when it holds more than `maxBytes`.
    // `cannotRead`, when given, is set when the file is there but the system would not let it be
    // read (no permission, an I/O error): a fault of the machine, not of the file's content.
    static bool ReadAll(const std::filesystem::path& file, std::string& out, std::string& error,
                        size_t maxBytes = kDefaultMaxRead, bool* cannotRead = nullptr);
    static constexpr size_t kDefaultMaxRead = 16u << 20;

    // Files are created readable and writable by their owner only (the save is the player's).
    static constexpr unsigned kFileMode = 0600;
};

}  // namespace platform
