#include "platform/sdk/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/file/file_reader.h"
#include "platform/json/json.h"
#include "platform/store/data_dir_lock.h"
#include "platform/text/log_text.h"
#include "platform/time/date_time.h"

namespace platform::sdk {

namespace {

std::string UtcStamp() {
    const DateTime now = DateTime::UtcNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.year(), now.month(),
                  now.day(), now.hour(), now.minute(), now.second());
    return buf;
}

}  // namespace

std::string LocalAnalytics::EventLine(std::string_view name, const AnalyticsParams& params) const {
    JsonValue p = JsonValue::object();
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.first] = v; }, param.second);
    JsonValue line = {{"time", UtcStamp()},
                      {"user", userId_.empty() ? JsonValue(nullptr) : JsonValue(userId_)},
                      {"event", std::string(name)},
                      {"params", std::move(p)}};
    // Bytes that are not UTF-8 (a hand-made event name) are replaced, never a thrown dump.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::CustomEvent(std::string_view name, const AnalyticsParams& params) {
    const std::filesystem::path dir = Application::dataDir();
    const std::string line = EventLine(name, params) + "\n";
    std::string why = dir.empty() ? "no data folder" : "";
    bool ok = !dir.empty();
    if (ok) {
        // The folder is made (and its lock kept) first; a folder another game has taken is not
        // ours.
        const auto folder = DataDirLock::PrepareWrite(dir, why);
        if (folder == DataDirLock::Guard::Retaken) Debug::LogWarning(why);
        ok = folder == DataDirLock::Guard::Ready || folder == DataDirLock::Guard::Retaken;
    }
    ok = ok && AppendWholeLine(dir / kEventsFile, line, why);
    if (!ok && !writeWarned_) {
        writeWarned_ = true;
        Debug::LogWarning("analytics: cannot append to " + (dir / kEventsFile).string() + " (" +
                          why + "); events are dropped");
    }
}

bool LocalAnalytics::AppendWholeLine(const std::filesystem::path& file, std::string_view line,
                                     std::string& why) {
    // Read and write: the last byte is looked at below. O_NONBLOCK: a FIFO put in the file's
    // place must not stop the game; it is refused below.
    // O_NOFOLLOW: a link in the file's place would have events appended to whatever it names.
    const int fd =
        ::open(file.c_str(),
               O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) why = "not a regular file";
    std::string bytes(line);
    // A line torn by an earlier crash or a full disk is closed first, so this one stays whole
    // and readers lose only the torn one.
    if (ok && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            bytes.insert(bytes.begin(), '\n');
    }
    // One write in append mode, so lines never interleave; when the disk fills in the middle of
    // it, the part that went in is cut off again: the file holds whole lines or none.
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!ok && done > 0 && ::ftruncate(fd, st.st_size) != 0 && why.empty())
        why = std::strerror(errno);
    ::close(fd);
    return ok;
}

void LocalAnalytics::LoadRemote() const {
    if (remote_) return;
    remote_.emplace();
    if (Application::dataDir().empty()) return;
    const auto path = Application::dataDir() / kRemoteSettingsFile;
    std::string text, why;
    switch (FileReader::ReadAll(path, kMaxRemoteSettingsBytes, text, why)) {
        case FileReader::Result::Ok:
            break;
        case FileReader::Result::Missing:
            return;
        default:
            Debug::LogError("analytics: " + path.string() + " " + why + "; the defaults are used");
            return;
    }
    try {
        const JsonValue root = Json::Parse(text);
        if (!root.is_object()) throw JsonError("not an object of texts");
        for (const auto& [key, value] : root.items()) {
            if (value.is_string())
                (*remote_)[key] = value.get<std::string>();
            else
                Debug::LogError("analytics: " + path.string() + ": \"" + LogText::Escape(key, 80) +
                                "\" is not a text; the default is used");
        }
    } catch (const JsonError& e) {
        remote_->clear();
        Debug::LogError("analytics: " + path.string() + ": " + LogText::Escape(e.what()) +
                        "; the defaults are used");
    }
}

std::string LocalAnalytics::RemoteString(std::string_view key, std::string_view fallback) const {
    LoadRemote();
    const auto it = remote_->find(key);
    return it != remote_->end() ? it->second : std::string(fallback);
}

void LocalAnalytics::SubscribeRemoteSettings(std::function<void()> updated,
                                             std::function<void()> completed) {
    if (updated) updated_.push_back(std::move(updated));
    if (completed) completed_.push_back(std::move(completed));
    fetchPending_ = true;
}

void LocalAnalytics::Update() {
    if (!fetchPending_) return;
    fetchPending_ = false;
    LoadRemote();
    // Copies: a handler may subscribe again.
    if (!remote_->empty())
        for (auto fn : std::vector(updated_)) fn();
    for (auto fn : std::vector(completed_)) fn();
}

}  // namespace platform::sdk
