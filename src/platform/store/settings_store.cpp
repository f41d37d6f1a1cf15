#include "platform/store/settings_store.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/app/debug.h"
#include "platform/store/data_dir_lock.h"

// Sections: data dir · current store · values · open and recovery · saving and copies.

namespace platform {
namespace fs = std::filesystem;

namespace {

// Between the file system's clock and the system clock. The browser build's library has no
// to_sys/from_sys; there the two clocks' current readings give the offset.
std::chrono::system_clock::time_point FileTimeToSys(fs::file_time_type t) {
#if defined(__EMSCRIPTEN__)
    // The distance of t from the file clock's present is applied to the system clock's present.
    // The two clocks are read one after the other, so the result can be off by the moment between
    // the readings.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
#else
    return std::chrono::file_clock::to_sys(t);
#endif
}

fs::file_time_type SysToFileTime(std::chrono::system_clock::time_point t) {
#if defined(__EMSCRIPTEN__)
    return std::chrono::time_point_cast<fs::file_time_type::duration>(
        t - std::chrono::system_clock::now() + fs::file_time_type::clock::now());
#else
    return std::chrono::file_clock::from_sys(t);
#endif
}

SettingsStore* g_currentStore = nullptr;

void RemoveStoreFileQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// The wall clock without std::chrono's nanosecond range: system_clock::now() wraps past the year
// 2262 (a clock set to 9999 read as 1815). Times outside that range are held at its ends.
std::chrono::system_clock::time_point WallClock() {
    using namespace std::chrono;
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // One second less than the largest whole count leaves room for the nanoseconds added below.
    // With a nanosecond clock the maximum is about 9223372036.85 s, so the limit is 9223372035 and
    // even .999999999 on top still fits.
    constexpr int64_t kLimitSec = duration_cast<seconds>(system_clock::duration::max()).count() - 1;
    const int64_t sec = std::clamp<int64_t>(ts.tv_sec, -kLimitSec, kLimitSec);
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(sec)) +
                                    duration_cast<system_clock::duration>(nanoseconds(ts.tv_nsec)));
}

// UTC with fixed-width fields, such as 20240131-235959, so for four-digit years text order is time
// order and a clock change for summer time does not disturb it. KeptAside relies on the length of
// 15.
std::string Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

}  // namespace

// ---- data dir ---------------------------------------------------------------------------------

fs::path SettingsStore::ResolveDataDir(const fs::path& explicitDir) {
    std::error_code ec;
    if (!explicitDir.empty()) {
        // Made absolute so that a later change of the working directory does not move the store.
        fs::path absolute = fs::absolute(explicitDir, ec);
        return ec ? explicitDir : absolute;
    }
    // The XDG base directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "dashline";
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        // The strings of the passwd entry live in this buffer, so pw_dir must be copied into home
        // before the block ends. An entry too large for it makes the call fail and counts as no
        // home folder.
        std::vector<char> buffer(16 * 1024);
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir) {
            home = found->pw_dir;
        }
    }
    // An empty path tells the caller that no place was found; CheckDataDir turns it into a
    // message.
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share" / "dashline";
}

bool SettingsStore::CheckDataDir(const fs::path& dir, std::string* why) {
    auto fail = [&](const std::string& line) {
        if (why) *why = line;
        return false;
    };
    if (dir.empty()) return fail("store: no data dir: HOME is not set; pass --data-dir");
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    if (ec)
        return fail(fmt::format("store: cannot use data dir {}: {}", dir.string(), ec.message()));

    // The folders are made one by one so that exactly the ones made here are removed again
    // should the check fail.
    std::vector<fs::path> missing;  // deepest first
    for (fs::path p = absolute; !fs::is_directory(p, ec) && p != p.parent_path();
         p = p.parent_path()) {
        missing.push_back(p);
    }
    std::vector<fs::path> created;
    auto undo = [&] {
        for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    };
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The save is the player's: a folder made here is theirs alone.
        if (::mkdir(it->c_str(), 0700) == 0) {
            created.push_back(*it);
        } else if (errno != EEXIST) {
            const int err = errno;
            undo();
            return fail(fmt::format("store: cannot create data dir {}: {}", absolute.string(),
                                    std::strerror(err)));
        }
    }
    if (!fs::is_directory(absolute, ec)) {
        undo();
        return fail(fmt::format("store: data dir {} is not a folder", absolute.string()));
    }
    // A folder that was there already is made the player's alone too, with every file in it.
    TightenPermissions(absolute);
    const fs::path probe = absolute / ".dashline-write-check";
    std::string error;
    if (!AtomicFile::WriteSynced(probe, "ok\n", {}, error)) {
        undo();
        return fail(
            fmt::format("store: cannot write in data dir {}: {}", absolute.string(), error));
    }
    RemoveStoreFileQuietly(probe);
    return true;
}

namespace {

// The files the game keeps in its folder. A folder given with --data-dir may hold others (a
// home folder, say): those are not the game's to change.
bool IsGameFile(const std::string& name) {
    static const char* const kNames[] = {"analytics.jsonl",      "profile.json", "leaderboard.json",
                                         "remote-settings.json", "account.json", "dashline.lock",
                                         ".dashline-write-check"};
    if (name.rfind(SettingsStore::kFileName, 0) == 0) return true;
    if (name.find(".damaged-") != std::string::npos) return true;
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* n) { return name == n; });
}

}  // namespace

void SettingsStore::TightenPermissions(const fs::path& dir) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const mode_t dirMode = st.st_mode;
    bool holdsASave = false;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsGameFile(name)) continue;
        holdsASave = holdsASave || name == kFileName || name == "dashline.lock";
        // Links are left alone: what they name is not ours to change.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if ((st.st_mode & 077) != 0) ::chmod(it->path().c_str(), st.st_mode & 0700);
    }
    if (holdsASave && (dirMode & 077) != 0) ::chmod(dir.c_str(), dirMode & 0700);
}

// ---- current store ----------------------------------------------------------------------------

SettingsStore& SettingsStore::Current() {
    if (g_currentStore) return *g_currentStore;
    static SettingsStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogWarning("store: no settings store was opened; settings are kept in memory only");
    }
    return fallback;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    g_currentStore = store;
}

// ---- values -----------------------------------------------------------------------------------

SettingsStore::SettingsStore(SettingsStoreDef def)
    : def_(std::move(def)), writer_(def_.backgroundWrites) {}

SettingsStore::~SettingsStore() {
    if (dirty_ && !dir_.empty()) Flush();
    writer_.Wait();
    if (g_currentStore == this) g_currentStore = nullptr;
}

// Retry delays, file stamps and copy ages all take their time from here. The write job calls it
// too, so with background writes a clock given in the definition must cope with calls from the
// writer's thread.
std::chrono::system_clock::time_point SettingsStore::Now() const {
    return def_.clock ? def_.clock() : WallClock();
}

fs::path SettingsStore::FilePath() const {
    return dir_ / kFileName;
}

fs::path SettingsStore::CopyPath(int index1) const {
    return dir_ / fmt::format("{}.{}", kFileName, index1);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The stored type must match: a float or text under this key gives the fallback, not a conversion.
// The other getters work the same way.
int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// The common path of the setters. True means the store now holds the value, also when it was there
// already; in that case the store is not marked dirty, so setting the same value repeatedly causes
// no writes.
bool SettingsStore::Put(std::string_view key, Value value) {
    if (!SettingsCodec::IsValidUtf8(key)) {
        Debug::LogWarning("store: a key that is not valid UTF-8 was not stored");
        return false;
    }
    auto it = values_.find(key);
    // A change of type counts as a change even when the numbers agree: int 1 replaced by float 1.0
    // must be stored, or GetFloat would go on returning its fallback.
    if (it != values_.end() && it->second.index() == value.index()) {
        // Floats compare by bits: -0.0 is a change from 0.0 and must reach the file.
        const auto* a = std::get_if<float>(&it->second);
        const auto* b = std::get_if<float>(&value);
        const bool same =
            a ? std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(*b) : it->second == value;
        if (same) return true;
    }
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    return true;
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
    return Put(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // JSON has no form for infinities or NaN, and one such value would make Decode refuse the
    // whole file at the next start.
    if (!std::isfinite(value)) {
        Debug::LogWarning(fmt::format("store: {} for \"{}\" cannot be saved; kept the old value",
                                      value, SettingsCodec::Shown(key)));
        return false;
    }
    return Put(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!SettingsCodec::IsValidUtf8(value)) {
        Debug::LogWarning(
            fmt::format("store: the text for \"{}\" is not valid UTF-8; kept the old value",
                        SettingsCodec::Shown(key)));
        return false;
    }
    return Put(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key is no change and must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// ---- open and recovery ------------------------------------------------------------------------

int SettingsStore::LoadNewestCopy(Values& out, std::string& notes) const {
    for (int i = 1; i <= kCopies; ++i) {
        const fs::path copy = CopyPath(i);
        std::error_code ec;
        // exists follows links, so a dangling link looks absent to it; the second test lets such
        // an entry reach the read and its failure be noted. A gap in the numbering is skipped.
        if (!fs::exists(copy, ec) && !fs::is_symlink(copy, ec)) continue;
        std::string text, why;
        if (AtomicFile::ReadAll(copy, text, why, kMaxFileBytes) &&
            SettingsCodec::Decode(text, out, why))
            return i;
        // Collected for the one log line: when copy 1 is damaged and copy 2 loads, the result is 2
        // and the notes explain why 1 was passed over.
        notes += fmt::format("; {} damaged too: {}", copy.filename().string(), why);
    }
    // A failed Decode may leave the entries read before the bad one, so they are dropped; 0 goes
    // with an empty map.
    out.clear();
    return 0;
}

// Picks a free name in dir_: the prefix and the stamp, then the same with "-2", "-3" and so on.
fs::path SettingsStore::StampedPath(const std::string& prefix) const {
    const std::string base = prefix + Stamp(Now());
    fs::path path = dir_ / base;
    std::error_code ec;
    // Two within a second must not overwrite each other.
    for (int n = 2; (fs::exists(path, ec) || fs::is_symlink(path, ec)) && n < 1000; ++n)
        path = dir_ / fmt::format("{}-{}", base, n);
    return path;
}

SettingsStore::Found SettingsStore::Look(const fs::path& dir) {
    writer_.Wait();
    CollectWrite();
    dir_ = dir;
    values_.clear();
    dirty_ = false;
    retryAfter_ = {};
    savingStopped_ = false;
    copyRetryAfter_ = {};
    keptInMemory_.clear();
    copiesDir_ = dir;
    heldFor_.clear();

    Found f;
    const fs::path main = FilePath();
    std::error_code ec;
    f.mainExists = fs::exists(main, ec) || fs::is_symlink(main, ec);
    std::string text;
    bool cannotRead = false;
    failure_.clear();
    if (f.mainExists && AtomicFile::ReadAll(main, text, f.why, kMaxFileBytes, &cannotRead) &&
        SettingsCodec::Decode(text, values_, f.why)) {
        f.result = OpenResult::Loaded;
        return f;
    }
    values_.clear();
    if (cannotRead) {
        f.result = OpenResult::Unreadable;
        failure_ = fmt::format(
            "store: cannot read {}: {}; it is not damaged, so nothing was moved "
            "(fix the file's permissions or the disk, then start again)",
            main.string(), f.why);
        return f;
    }
    if (f.mainExists && f.why.empty()) f.why = "unreadable";
    if (!f.mainExists) {
        bool anyCopy = false;
        for (int i = 1; i <= kCopies; ++i)
            anyCopy = anyCopy || fs::exists(CopyPath(i), ec) || fs::is_symlink(CopyPath(i), ec);
        if (!anyCopy) return f;  // Fresh
    }
    f.copy = LoadNewestCopy(values_, f.notes);
    f.result = f.copy > 0 ? OpenResult::Recovered : OpenResult::Reset;
    return f;
}

SettingsStore::OpenResult SettingsStore::Open(const fs::path& dir) {
    if (dirty_ && !dir_.empty()) Flush();
    const Found f = Look(dir);
    if (f.result == OpenResult::Unreadable) {
        dir_.clear();  // in memory only: a save would replace a file that may be fine
        return f.result;
    }
    if (f.result == OpenResult::Fresh || f.result == OpenResult::Loaded) {
        // Left over only when a crash cut a write short; the main file is whole either way.
        RemoveStoreFileQuietly(AtomicFile::TempPathFor(FilePath()));
        RemoveStoreFileQuietly(AtomicFile::TempPathFor(CopyPath(1)));
        return f.result;
    }
    RemoveStoreFileQuietly(AtomicFile::TempPathFor(FilePath()));
    RemoveStoreFileQuietly(AtomicFile::TempPathFor(CopyPath(1)));

    const fs::path main = FilePath();
    std::string what;  // the first half of the one error line
    if (f.mainExists) {
        const fs::path aside = StampedPath(fmt::format("{}.damaged-", kFileName));
        what = fmt::format("store: {} was damaged ({}); ", main.string(), f.why);
        if (::rename(main.c_str(), aside.c_str()) == 0) {
            what += fmt::format("moved it to {}", aside.filename().string());
        } else {
            what += fmt::format("could not move it aside ({})", std::strerror(errno));
        }
    } else {
        what = fmt::format("store: {} is missing", main.string());
    }
    if (f.copy > 0) {
        Debug::LogError(
            fmt::format("{}; loaded {}{}", what, CopyPath(f.copy).filename().string(), f.notes));
    } else {
        Debug::LogError(fmt::format("{}; no good copy, starting empty{}", what, f.notes));
    }
    // Put a good main file back at once, so the next start does not go through this again.
    dirty_ = true;
    Save(false);
    writer_.Wait();
    CollectWrite();
    return f.result;
}

SettingsStore::OpenResult SettingsStore::Read(const fs::path& dir, std::string* found) {
    if (dirty_ && !dir_.empty()) Flush();
    const Found f = Look(dir);
    dir_.clear();  // in memory only from here: nothing may be written
    if (!found) return f.result;
    found->clear();
    if (f.result == OpenResult::Unreadable) {
        *found = failure_;
        return f.result;
    }
    const std::string main = (dir / kFileName).string();
    const std::string loaded =
        f.copy > 0 ? "load " + CopyPath(f.copy).filename().string() : std::string("start empty");
    if (f.result == OpenResult::Recovered || f.result == OpenResult::Reset) {
        *found = f.mainExists
                     ? fmt::format("{} is damaged ({}); the game would move it aside and {}{}",
                                   main, f.why, loaded, f.notes)
                     : fmt::format("{} is missing; the game would {}{}", main, loaded, f.notes);
    }
    return f.result;
}

bool SettingsStore::KeepAside(std::string_view name, std::string_view text, std::string& where,
                              std::string& why) {
    std::string kept(text.substr(0, kMaxKeptBytes));
    const auto existing = KeptAside(name);
    if (static_cast<int>(existing.size()) >= kMaxKeptPerName) {
        why = fmt::format("{} damaged texts of \"{}\" are kept already", existing.size(),
                          SettingsCodec::Shown(name));
        return false;
    }
    const std::string prefix = fmt::format("{}.damaged-", name);
    if (dir_.empty()) {
        const std::string base = prefix + Stamp(Now());
        std::string file = base;
        for (int n = 2; std::any_of(keptInMemory_.begin(), keptInMemory_.end(),
                                    [&](const KeptText& k) { return k.name == file; });
             ++n)
            file = fmt::format("{}-{}", base, n);
        keptInMemory_.push_back({file, std::move(kept)});
        where = file;
        return true;
    }
    switch (DataDirLock::PrepareWrite(dir_, why)) {
        case DataDirLock::Guard::Ready:
            break;
        case DataDirLock::Guard::Retaken:
            Debug::LogWarning(why);
            break;
        case DataDirLock::Guard::Failed:
        case DataDirLock::Guard::Lost:
            return false;
    }
    const fs::path path = StampedPath(prefix);
    if (!AtomicFile::Write(path, kept, {}, why)) return false;
    where = path.filename().string();
    return true;
}

std::vector<KeptText> SettingsStore::KeptAside(std::string_view name) const {
    const std::string prefix = fmt::format("{}.damaged-", name);
    std::vector<KeptText> out;
    if (dir_.empty()) {
        for (const KeptText& k : keptInMemory_)
            if (k.name.rfind(prefix, 0) == 0) out.push_back(k);
        return out;
    }
    std::error_code ec;
    std::vector<fs::path> files;
    // The error-code forms do not throw: a folder that cannot be listed ends the loop, and what
    // was found so far is returned.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.rfind(prefix, 0) == 0 && file.find(".tmp") == std::string::npos)
            files.push_back(it->path());
    }
    // Oldest first: by the stamp, then by the "-n" that tells apart two within one second.
    const auto order = [&](const fs::path& file) {
        // For "20240131-120000-10" this gives the stamp and the number 10. Comparing the number as
        // a number puts 10 after 2, which text order would not; a name without a suffix counts as
        // 1.
        const std::string rest = file.filename().string().substr(prefix.size());
        constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
        const std::string stamp = rest.substr(0, kStampLength);
        const std::string n = rest.size() > kStampLength + 1 ? rest.substr(kStampLength + 1) : "1";
        return std::pair(stamp, std::strtol(n.c_str(), nullptr, 10));
    };
    std::sort(files.begin(), files.end(),
              [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
    for (const fs::path& file : files) {
        KeptText k{file.filename().string(), {}};
        std::string why;
        // The result is ignored on purpose of the listing: a file that cannot be read still
        // appears by name and counts towards the limit in KeepAside.
        AtomicFile::ReadAll(file, k.text, why, kMaxKeptBytes);
        out.push_back(std::move(k));
    }
    return out;
}

bool SettingsStore::CopyValue(int index1, std::string_view key, Value& out) const {
    if (copiesDir_.empty() || index1 < 1 || index1 > kCopies) return false;
    const fs::path copy = copiesDir_ / fmt::format("{}.{}", kFileName, index1);
    std::error_code ec;
    if (!fs::exists(copy, ec)) return false;
    std::string text, why;
    Values values;
    if (!AtomicFile::ReadAll(copy, text, why, kMaxFileBytes) ||
        !SettingsCodec::Decode(text, values, why))
        return false;
    const auto it = values.find(key);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

void SettingsStore::HoldCopiesUntilStored(std::string_view key) {
    if (std::find(heldFor_.begin(), heldFor_.end(), key) == heldFor_.end())
        heldFor_.emplace_back(key);
}

bool SettingsStore::copiesHeld() const {
    return std::any_of(heldFor_.begin(), heldFor_.end(),
                       [&](const std::string& key) { return !HasKey(key); });
}

// ---- saving and copies ------------------------------------------------------------------------

bool SettingsStore::FlushIfDirty() {
    // First, because a failed background write shows up only here, by setting the dirty mark and
    // the retry delay tested next. True means nothing was left to do or the write was handed over,
    // not that it has reached the disk.
    CollectWrite();
    if (!dirty_) return true;
    if (Now() < retryAfter_) return false;
    return Save(true);
}

// Unlike FlushIfDirty this ignores the retry delay and waits for the writer, so its result tells
// whether the data was written. lastWriteOk_ also matters when nothing is dirty: it then reports
// how the last write ended.
bool SettingsStore::Flush() {
    CollectWrite();
    const bool handed = Save(true);
    writer_.Wait();
    CollectWrite();
    return handed && !dirty_ && lastWriteOk_;
}

bool SettingsStore::Save(bool mayRotate) {
    if (!dirty_) return true;
    if (dir_.empty()) {
        dirty_ = false;
        return true;
    }
    // Another game holds the folder now: nothing more is written there (said once, when found).
    if (savingStopped_) return false;
    std::string bytes = SettingsCodec::Encode(values_);
    if (bytes.size() > kMaxFileBytes) {
        Debug::LogError(
            fmt::format("store: not saving {}: {} bytes is more than the {} a store "
                        "may hold; the file keeps its last good state",
                        FilePath().string(), bytes.size(), kMaxFileBytes));
        retryAfter_ = Now() + kRetryDelay;
        lastWriteOk_ = false;
        return false;
    }
    dirty_ = false;
    // A save that holds every held key again releases the copies.
    if (!copiesHeld())
        heldFor_.clear();
    else
        mayRotate = false;
    writer_.Submit([this, bytes = std::move(bytes), mayRotate] {
        WriteOutcome result;
        result.finished = true;
        // Whatever goes wrong inside a write is a write that failed, reported like any other:
        // the main file is then either the old one or the new one, never a torn one.
        try {
            // The folder is made again, with its lock, when it went away; a folder another game
            // has taken since is left to it. Checked on the thread that writes, before the write
            // and again right before the temporary file is made and before every rename: a write
            // that stalls (a stopped process, a slow disk) may find by then that the folder was
            // deleted and taken, and a rename by name would land in the other game's folder.
            FolderCheck check;
            const WriteFaultHook hook = [this, &check](WriteStep step, const fs::path& file) {
                if ((step == WriteStep::WriteTemp || step == WriteStep::Rename) &&
                    !StillOurs(check))
                    return false;
                return !def_.faultHook || def_.faultHook(step, file);
            };
            if (!StillOurs(check)) {
                result.ok = false;
                if (!check.lost)
                    result.errors.push_back(
                        fmt::format("store: saving {} failed: {} (not saved, will retry)",
                                    FilePath().string(), check.why));
            } else {
                result.ok = WriteMain(bytes, hook, check, result.errors);
                if (result.ok && mayRotate && RotationDue())
                    RotateCopies(bytes, hook, check, result.errors);
            }
            if (check.lost) {
                result.ok = false;
                result.lost = true;
                result.errors.push_back(check.why);
            }
            result.notes = std::move(check.notes);
        } catch (const std::exception& e) {
            result.ok = false;
            result.errors.push_back(std::string("store: the save was not written: ") + e.what());
        }
        std::lock_guard lock(outcomeMutex_);
        outcome_ = std::move(result);
    });
    if (!writer_.threaded()) {
        CollectWrite();
        return !dirty_;
    }
    return true;
}

void SettingsStore::CollectWrite() {
    WriteOutcome result;
    {
        std::lock_guard lock(outcomeMutex_);
        if (!outcome_.finished) return;
        result = std::move(outcome_);
        outcome_ = {};
    }
    for (const std::string& line : result.notes) Debug::LogWarning(line);
    // A write queued behind the one that found the folder taken finds it too: said once.
    if (!(result.lost && savingStopped_))
        for (const std::string& line : result.errors) Debug::LogError(line);
    lastWriteOk_ = result.ok;
    if (result.lost) savingStopped_ = true;
    if (!result.ok) {
        // Written again once the retry delay is over (with whatever changed meanwhile).
        dirty_ = true;
        retryAfter_ = Now() + kRetryDelay;
    }
}

bool SettingsStore::StillOurs(FolderCheck& check) const {
    if (check.lost) return false;
    std::string why;
    switch (DataDirLock::PrepareWrite(dir_, why)) {
        case DataDirLock::Guard::Ready:
            return true;
        case DataDirLock::Guard::Retaken:
            check.notes.push_back(why);
            return true;
        case DataDirLock::Guard::Failed:
            check.why = why.rfind("store: ", 0) == 0 ? why.substr(7) : why;
            return false;
        case DataDirLock::Guard::Lost:
            check.lost = true;
            check.why = why;
            return false;
    }
    return false;
}

bool SettingsStore::WriteMain(const std::string& bytes, const WriteFaultHook& hook,
                              FolderCheck& check, std::vector<std::string>& errors) {
    constexpr int kAttempts = 2;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        std::string error;
        if (AtomicFile::Write(FilePath(), bytes, hook, error)) return true;
        if (check.lost) return false;  // said once, by the caller
        if (!check.why.empty()) error = std::exchange(check.why, {});
        errors.push_back(fmt::format("store: saving {} failed: {} ({})", FilePath().string(), error,
                                     attempt < kAttempts ? "retrying" : "not saved, will retry"));
    }
    return false;
}

bool SettingsStore::RotationDue() const {
    // Set after a failed rotation, to hold back further tries.
    if (Now() < copyRetryAfter_) return false;
    std::error_code ec;
    const auto written = fs::last_write_time(CopyPath(1), ec);
    // No readable time usually means there is no first copy yet, so one is made at once.
    if (ec) return true;
    const auto age = Now() - FileTimeToSys(written);
    // A clock set back leaves a copy "from the future"; rotate rather than wait for it.
    return age >= kRotateInterval || age < decltype(age)::zero();
}

void SettingsStore::RotateCopies(const std::string& bytes, const WriteFaultHook& hook,
                                 FolderCheck& check, std::vector<std::string>& errors) {
    // The fresh copy is written and checked before any older copy moves, so a failure here
    // leaves the existing copies as they were.
    const fs::path newest = CopyPath(1);
    const fs::path temp = AtomicFile::TempPathFor(newest);
    std::string error;
    bool ok = AtomicFile::WriteSynced(temp, bytes, hook, error) &&
              AtomicFile::Verify(temp, bytes, hook, error);
    std::error_code ec;
    // The older copies move by name: only in a folder that is still this game's.
    if (ok && !StillOurs(check)) {
        error = check.why;
        ok = false;
    }
    for (int i = kCopies - 1; ok && i >= 1; --i) {
        if (!fs::exists(CopyPath(i), ec)) continue;
        if (::rename(CopyPath(i).c_str(), CopyPath(i + 1).c_str()) != 0) {
            error = fmt::format("moving {} failed: {}", CopyPath(i).filename().string(),
                                std::strerror(errno));
            ok = false;
        }
    }
    ok = ok && AtomicFile::Replace(temp, newest, hook, error);
    if (!ok) {
        // A temporary file made in a folder that is no longer ours is left to its owner now.
        if (!check.lost) RemoveStoreFileQuietly(temp);
        if (check.lost) return;  // said once, by the caller
        if (!check.why.empty()) error = std::exchange(check.why, {});
        // Not again at every write: a broken copy would cost a line per frame.
        copyRetryAfter_ = Now() + kRotateInterval;
        errors.push_back(fmt::format("store: keeping a copy of the settings failed: {}", error));
        return;
    }
    // The copy's age is read from its modification time, so stamp it with our own clock.
    fs::last_write_time(newest, SysToFileTime(Now()), ec);
}

}  // namespace platform
