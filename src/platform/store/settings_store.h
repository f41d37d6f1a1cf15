#pragma once
// The persistent settings store: 32-bit integers, floats and UTF-8 texts by key.
//
// Where it lives. `<data dir>/settings.json`; ResolveDataDir picks the data dir (`--data-dir`,
// else `$XDG_DATA_HOME/dashline`, else `~/.local/share/dashline`).
//
// File format (version 1), one JSON object that keeps the kind of every value:
//   {"version":1,"values":{"gold":{"f":1.5},"name":{"s":"x"},"n":{"i":3}}}
// "i" holds an integer in the int32 range, "f" a finite number read as a float, "s" a text. Keys
// are written sorted, so equal contents give equal bytes. Anything else (not JSON, cut short,
// another version, a value object with other members or kinds) makes the file damaged.
//
// Saving. Nothing touches the disk until a value really changes (setting a key to the value it
// already holds is no change; a first start writes nothing, not even the folder). The frame loop
// calls FlushIfDirty() at the end of a frame and Flush() at quit. A write goes through
// AtomicFile: temporary file, fsync, rename over settings.json, fsync of the folder, then read
// back and compared. A failed attempt logs one error line and is retried once at once; if that
// fails too the store stays dirty, Flush() returns false, and FlushIfDirty() tries again after
// kRetryDelay (so a full or read-only disk costs a line every few seconds, not every frame).
// A store larger than kMaxFileBytes is not written (it could not be read back): one error line,
// the file on disk stays as it was. Each write first asks DataDirLock::PrepareWrite for the
// folder (and asks again right before it makes its temporary file and before every rename, as a
// write may stall in between): one deleted under the game is made again and locked again before
// the write; one that another game has taken since is left to it, and the store stops saving
// (savingStopped()).
//
// Writing in the background (SettingsStoreDef::backgroundWrites, the game's choice). The frame
// only encodes the values and hands the bytes to a writer thread (WriteQueue), which does the
// same atomic write, read-back and copy rotation; a change made while a write runs is written
// after it. The result comes back to the main thread at the next FlushIfDirty()/Flush(), which
// logs a failure and marks the store dirty again. Flush() waits for the writer, so quitting (and
// the signal path, which quits the same way) ends with everything on disk, and its result is
// that of the last write. The file on disk is the old or the new one at every instant, exactly
// as with inline writes: only the thread doing the write differs.
//
// Copies. `settings.json.1` (newest) to `settings.json.3` (oldest) are the last three good
// copies. After a successful write, when the newest copy is at least kRotateInterval old, the
// same bytes are written (and read back) as a fresh copy, and only then are the older copies
// shifted down. The age of a copy is its modification time, which the store sets from its own
// clock, so "once a minute" also holds across restarts and under an injected clock.
//
// Reading. Every file is checked before it is read: a regular file (a FIFO, a device such as
// /dev/zero or a folder is refused without reading it) of at most kMaxFileBytes; one that fails
// counts as damaged.
//
// Recovery. Open() treats a main file that cannot be read or is damaged as lost: it is renamed to
// `settings.json.damaged-YYYYMMDD-HHMMSS` (UTC, from the store's clock), the newest copy that is
// good is loaded (empty when none is) and written back as the main file, and exactly one error
// line says which file was damaged and why, where it went and what was loaded. A missing main file
// next to good copies is recovered the same way (nothing to move). The game goes on either way.
// Read() loads exactly what Open() would, but changes nothing on disk (tools that show a save,
// also beside a running game): it describes what Open() would do instead.
//
// Texts kept aside. KeepAside(name, text) writes a text that the game could not use (a damaged
// save value) once, to its own file `<name>.damaged-YYYYMMDD-HHMMSS[-n]` beside settings.json,
// never into the store itself (it would be rewritten with every save). Every damage gets a new
// file; at most kMaxKeptPerName per name are kept (the oldest ones: they hold what the player
// had before the first fault) and each holds at most kMaxKeptBytes. An in-memory store keeps
// them in memory. Files the store creates are readable by their owner only (0600), and a data
// folder it creates is 0700.
//
// Kinds. Setting a key replaces its value and its kind. A getter asked for another kind than the
// key holds answers its fallback (0 / 0.0f / empty unless given), as for an absent key.
//
// Main thread only. The process-wide store the game uses is Current(); whoever opens the real
// one sets it, tests may make their own.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/atomic_file.h"
#include "platform/store/settings_codec.h"
#include "platform/store/write_queue.h"

namespace platform {

struct SettingsStoreDef {
    // The wall clock for copy rotation, retry delays and damaged-file names.
    std::function<std::chrono::system_clock::time_point()> clock;
    // Fails chosen write steps (tests); empty in the game. With background writes it runs on
    // the writer thread.
    WriteFaultHook faultHook;
    // Writes on a thread of its own (see above); false writes inside FlushIfDirty()/Flush().
    bool backgroundWrites = false;
};

// A text kept aside by KeepAside, as read back.
struct KeptText {
    std::string name;  // file name ("inventory.damaged-20261226-061500")
    std::string text;
};

class SettingsStore {
  public:
    using Value = SettingsCodec::Value;
    using Values = SettingsCodec::Values;

    static constexpr int kCopies = 3;
    static constexpr std::chrono::seconds kRotateInterval{60};
    static constexpr std::chrono::seconds kRetryDelay{5};
    static constexpr const char* kFileName = "settings.json";
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxKeptPerName = 8;
    static constexpr size_t kMaxKeptBytes = 1u << 20;

    enum class OpenResult {
        Fresh,      // no main file and no copies: an empty store
        Loaded,     // the main file was good
        Recovered,  // the main file was damaged or missing; a copy was loaded
        Reset,      // the main file was damaged and no copy was good: an empty store
        // The main file is there but the system will not let it be read (no permission, an I/O
        // error): that is no damage, so nothing is moved or loaded. The store stays in memory
        // only (it saves nowhere); failure() says why in one line.
        Unreadable,
    };

    explicit SettingsStore(SettingsStoreDef def = {});
    // Flushes what is still unsaved and stops being Current() if it was.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // `explicitDir` (empty for none) made absolute, else $XDG_DATA_HOME/dashline (when set to an
    // absolute path), else $HOME/.local/share/dashline (HOME from the user database when unset).
    static std::filesystem::path ResolveDataDir(const std::filesystem::path& explicitDir);
    // Creates the folder when missing and proves a file can be written there. On failure `why`
    // gets one line naming the folder and the cause, and nothing is left behind (folders it
    // created are removed again).
    // An existing folder is tightened the same way (see TightenPermissions).
    static bool CheckDataDir(const std::filesystem::path& dir, std::string* why = nullptr);
    // Takes group and other rights away from the game's files in the folder (settings.json and
    // its copies, kept texts, the profile, the leaderboard, the analytics events, the lock; links
    // are not followed) and, once it holds a save, from the folder itself: they are the player's
    // alone. Other files of a folder given with --data-dir are left as they are.
    static void TightenPermissions(const std::filesystem::path& dir);

    // The store the game reads and writes. When nobody has set one, an in-memory store that is
    // never saved answers (with one warning), so a wiring mistake cannot crash the game.
    static SettingsStore& Current();
    // Not owning; pass nullptr to clear.
    static void SetCurrent(SettingsStore* store);

    // Loads `<dir>/settings.json` as described above, replacing what the store held (unsaved
    // changes for an earlier folder are flushed first). Does not create the folder.
    OpenResult Open(const std::filesystem::path& dir);
    // Loads what Open(dir) would load without writing, moving or deleting anything; the store is
    // then in memory only (it saves nowhere). `found`, when given, gets one line saying what was
    // wrong and what Open() would do about it (empty for Fresh and Loaded).
    OpenResult Read(const std::filesystem::path& dir, std::string* found = nullptr);
    // Empty for an in-memory store.
    const std::filesystem::path& dir() const { return dir_; }
    // The line for an Unreadable open or read.
    const std::string& failure() const { return failure_; }
    std::filesystem::path FilePath() const;
    std::filesystem::path CopyPath(int index1) const;  // 1 = newest

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    size_t Count() const { return values_.size(); }
    // Every key with its value, sorted by key (for tools that list the store).
    const SettingsCodec::Values& values() const { return values_; }

    // False (with a warning, nothing stored) for a key or text that is not valid UTF-8 and for a
    // float that is not finite: neither could be written to the file and read back.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Both are no change (no write) when there is nothing to remove.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True once a write found that another game holds the folder now (DataDirLock): the store
    // writes nothing more and its changes stay in memory. Said once, in one error line.
    bool savingStopped() const { return savingStopped_; }
    // True while the store holds changes that are not on disk yet.
    bool dirty() const { return dirty_; }
    // Writes when dirty (and not inside the retry delay of a failed write). True when nothing is
    // left unsaved.
    bool FlushIfDirty();
    // Writes when dirty, ignoring the retry delay, and waits for the writer. True when nothing is
    // left unsaved and the last write succeeded. An in-memory store has nowhere to write and only
    // clears its dirty flag.
    bool Flush();

    // The value `key` has in the good copy `index1` (1 = newest) of the folder last opened or
    // read, as that copy holds it; false when the copy is missing, damaged or lacks the key.
    // Repairs one damaged value from the copies without loading a whole copy.
    bool CopyValue(int index1, std::string_view key, Value& out) const;
    // While `key` is absent from the store, copies are not rotated: the copies that hold the
    // value the store lost stay until a later save holds the key again.
    void HoldCopiesUntilStored(std::string_view key);
    bool copiesHeld() const;

    // See "Texts kept aside" above. False with `why` when it could not be kept; `where` gets the
    // file name otherwise.
    bool KeepAside(std::string_view name, std::string_view text, std::string& where,
                   std::string& why);
    // The texts kept for `name`, oldest first.
    std::vector<KeptText> KeptAside(std::string_view name) const;

  private:
    // What a folder holds, before anything is changed (shared by Open and Read).
    struct Found {
        OpenResult result = OpenResult::Fresh;
        bool mainExists = false;
        std::string why;    // why the main file could not be used
        int copy = 0;       // the copy loaded (1-based), 0 for none
        std::string notes;  // copies that were there but damaged
    };
    Found Look(const std::filesystem::path& dir);

    std::chrono::system_clock::time_point Now() const;
    bool Put(std::string_view key, Value value);
    // Index (1-based) of the newest good copy loaded into `out`, 0 when none; `notes` lists the
    // copies that were there but damaged.
    int LoadNewestCopy(Values& out, std::string& notes) const;
    std::filesystem::path StampedPath(const std::string& base) const;
    bool Save(bool mayRotate);
    // The lines of a failed write come back to the main thread here (see backgroundWrites).
    void CollectWrite();
    // Run by the writer: the main file, then the copies when due. Touches only the members
    // below that are marked "writer".
    // What the writer learnt of the folder's lock during one write (see Save).
    struct FolderCheck {
        bool lost = false;               // another game holds the folder now
        std::string why;                 // why the last check refused the write
        std::vector<std::string> notes;  // the folder was made and locked again
    };
    bool StillOurs(FolderCheck& check) const;
    bool WriteMain(const std::string& bytes, const WriteFaultHook& hook, FolderCheck& check,
                   std::vector<std::string>& errors);
    bool RotationDue() const;
    void RotateCopies(const std::string& bytes, const WriteFaultHook& hook, FolderCheck& check,
                      std::vector<std::string>& errors);

    SettingsStoreDef def_;
    std::filesystem::path dir_;
    Values values_;
    bool dirty_ = false;
    std::chrono::system_clock::time_point retryAfter_{};
    std::chrono::system_clock::time_point copyRetryAfter_{};  // writer
    std::vector<KeptText> keptInMemory_;
    std::string failure_;
    std::filesystem::path copiesDir_;   // the folder whose copies CopyValue reads
    std::vector<std::string> heldFor_;  // keys whose absence holds the copies

    // The outcome of the last finished write, handed from the writer to the main thread.
    struct WriteOutcome {
        bool finished = false;
        bool ok = true;
        bool lost = false;  // another game holds the folder now
        std::vector<std::string> errors;
        std::vector<std::string> notes;  // warnings
    };
    mutable std::mutex outcomeMutex_;
    WriteOutcome outcome_;
    bool lastWriteOk_ = true;
    bool savingStopped_ = false;
    WriteQueue writer_;  // last: destroyed first, so its thread ends before what it uses
};

}  // namespace platform
