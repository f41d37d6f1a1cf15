#include "platform/store/settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "platform/app/debug.h"

// Sections: data dir · current store · values · open and recovery · saving and copies.

namespace platform {
namespace fs = std::filesystem;

namespace {

SettingsStore* g_current = nullptr;

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace

// ---- data dir ---------------------------------------------------------------------------------

fs::path SettingsStore::ResolveDataDir(const fs::path& explicitDir) {
    std::error_code ec;
    if (!explicitDir.empty()) {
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
        std::vector<char> buffer(16 * 1024);
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir) {
            home = found->pw_dir;
        }
    }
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
        if (::mkdir(it->c_str(), 0755) == 0) {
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
    const fs::path probe = absolute / ".dashline-write-check";
    std::string error;
    if (!AtomicFile::WriteSynced(probe, "ok\n", {}, error)) {
        undo();
        return fail(
            fmt::format("store: cannot write in data dir {}: {}", absolute.string(), error));
    }
    RemoveQuietly(probe);
    return true;
}

// ---- current store ----------------------------------------------------------------------------

SettingsStore& SettingsStore::Current() {
    if (g_current) return *g_current;
    static SettingsStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogWarning("store: no settings store was opened; settings are kept in memory only");
    }
    return fallback;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}

// ---- values -----------------------------------------------------------------------------------

SettingsStore::SettingsStore(SettingsStoreDef def) : def_(std::move(def)) {}

SettingsStore::~SettingsStore() {
    if (dirty_ && !dir_.empty()) Flush();
    if (g_current == this) g_current = nullptr;
}

std::chrono::system_clock::time_point SettingsStore::Now() const {
    return def_.clock ? def_.clock() : std::chrono::system_clock::now();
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

bool SettingsStore::Put(std::string_view key, Value value) {
    if (!SettingsCodec::IsValidUtf8(key)) {
        Debug::LogWarning("store: a key that is not valid UTF-8 was not stored");
        return false;
    }
    auto it = values_.find(key);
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
        if (!fs::exists(copy, ec)) continue;
        std::string text, why;
        if (AtomicFile::ReadAll(copy, text, why) && SettingsCodec::Decode(text, out, why)) return i;
        notes += fmt::format("; {} damaged too: {}", copy.filename().string(), why);
    }
    out.clear();
    return 0;
}

fs::path SettingsStore::DamagedPathFor() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = fmt::format("{}.damaged-{}", kFileName, stamp);
    fs::path path = dir_ / base;
    std::error_code ec;
    // Two damaged files within a second must not overwrite each other.
    for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
        path = dir_ / fmt::format("{}-{}", base, n);
    return path;
}

SettingsStore::OpenResult SettingsStore::Open(const fs::path& dir) {
    if (dirty_ && !dir_.empty()) Flush();
    dir_ = dir;
    values_.clear();
    dirty_ = false;
    retryAfter_ = {};
    copyRetryAfter_ = {};
    // Left over only when a crash cut a write short; the main file is whole either way.
    RemoveQuietly(AtomicFile::TempPathFor(FilePath()));
    RemoveQuietly(AtomicFile::TempPathFor(CopyPath(1)));

    const fs::path main = FilePath();
    std::error_code ec;
    const bool mainExists = fs::exists(main, ec) || fs::is_symlink(main, ec);
    std::string text, why;
    if (mainExists && AtomicFile::ReadAll(main, text, why) &&
        SettingsCodec::Decode(text, values_, why)) {
        return OpenResult::Loaded;
    }

    std::string what;  // the first half of the one error line
    if (mainExists) {
        if (why.empty()) why = "unreadable";
        const fs::path aside = DamagedPathFor();
        what = fmt::format("store: {} was damaged ({}); ", main.string(), why);
        if (::rename(main.c_str(), aside.c_str()) == 0) {
            what += fmt::format("moved it to {}", aside.filename().string());
        } else {
            what += fmt::format("could not move it aside ({})", std::strerror(errno));
        }
    } else {
        bool anyCopy = false;
        for (int i = 1; i <= kCopies; ++i) anyCopy = anyCopy || fs::exists(CopyPath(i), ec);
        if (!anyCopy) return OpenResult::Fresh;
        what = fmt::format("store: {} is missing", main.string());
    }

    std::string notes;
    const int loaded = LoadNewestCopy(values_, notes);
    if (loaded > 0) {
        Debug::LogError(
            fmt::format("{}; loaded {}{}", what, CopyPath(loaded).filename().string(), notes));
    } else {
        Debug::LogError(fmt::format("{}; no good copy, starting empty{}", what, notes));
    }
    // Put a good main file back at once, so the next start does not go through this again.
    dirty_ = true;
    Save(false);
    return loaded > 0 ? OpenResult::Recovered : OpenResult::Reset;
}

// ---- saving and copies ------------------------------------------------------------------------

bool SettingsStore::FlushIfDirty() {
    if (!dirty_) return true;
    if (Now() < retryAfter_) return false;
    return Save(true);
}

bool SettingsStore::Flush() {
    return Save(true);
}

bool SettingsStore::Save(bool mayRotate) {
    if (!dirty_) return true;
    if (dir_.empty()) {
        dirty_ = false;
        return true;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        Debug::LogError(fmt::format("store: saving {} failed: cannot create the folder: {}",
                                    FilePath().string(), ec.message()));
        retryAfter_ = Now() + kRetryDelay;
        return false;
    }
    const std::string bytes = SettingsCodec::Encode(values_);
    if (!WriteMain(bytes)) {
        retryAfter_ = Now() + kRetryDelay;
        return false;
    }
    dirty_ = false;
    if (mayRotate && RotationDue()) RotateCopies(bytes);
    return true;
}

bool SettingsStore::WriteMain(const std::string& bytes) {
    constexpr int kAttempts = 2;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        std::string error;
        if (AtomicFile::Write(FilePath(), bytes, def_.faultHook, error)) return true;
        Debug::LogError(fmt::format("store: saving {} failed: {} ({})", FilePath().string(), error,
                                    attempt < kAttempts ? "retrying" : "not saved, will retry"));
    }
    return false;
}

bool SettingsStore::RotationDue() const {
    if (Now() < copyRetryAfter_) return false;
    std::error_code ec;
    const auto written = fs::last_write_time(CopyPath(1), ec);
    if (ec) return true;
    const auto age = Now() - std::chrono::file_clock::to_sys(written);
    // A clock set back leaves a copy "from the future"; rotate rather than wait for it.
    return age >= kRotateInterval || age < decltype(age)::zero();
}

void SettingsStore::RotateCopies(const std::string& bytes) {
    // The fresh copy is written and checked before any older copy moves, so a failure here
    // leaves the existing copies as they were.
    const fs::path newest = CopyPath(1);
    const fs::path temp = AtomicFile::TempPathFor(newest);
    std::string error;
    bool ok = AtomicFile::WriteSynced(temp, bytes, def_.faultHook, error) &&
              AtomicFile::Verify(temp, bytes, def_.faultHook, error);
    std::error_code ec;
    for (int i = kCopies - 1; ok && i >= 1; --i) {
        if (!fs::exists(CopyPath(i), ec)) continue;
        if (::rename(CopyPath(i).c_str(), CopyPath(i + 1).c_str()) != 0) {
            error = fmt::format("moving {} failed: {}", CopyPath(i).filename().string(),
                                std::strerror(errno));
            ok = false;
        }
    }
    ok = ok && AtomicFile::Replace(temp, newest, def_.faultHook, error);
    if (!ok) {
        RemoveQuietly(temp);
        // Not again at every write: a broken copy would cost a line per frame.
        copyRetryAfter_ = Now() + kRotateInterval;
        Debug::LogError(fmt::format("store: keeping a copy of the settings failed: {}", error));
        return;
    }
    // The copy's age is read from its modification time, so stamp it with our own clock.
    fs::last_write_time(newest, std::chrono::file_clock::from_sys(Now()), ec);
}

}  // namespace platform
