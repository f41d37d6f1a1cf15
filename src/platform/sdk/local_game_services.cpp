/*
 * Signs a player in from a local profile and keeps leaderboards as JSON, both under the data
 * folder. Authenticate has to succeed first: it sets the user id and name that ReportScore writes
 * into a board entry, and both score reports and board loads fail without it. ReportScore reads
 * all the boards, changes one entry and writes the whole file back. A leaderboard object reads
 * that file again on each load, so it sees scores reported since the last one. Callbacks run
 * before the call that took them returns.
 */
#include "platform/sdk/local_game_services.h"

#include <algorithm>
#include <random>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/file/file_reader.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_dir_lock.h"
#include "platform/text/log_text.h"

namespace platform::sdk {

namespace {

// The file's text; none when it is absent. A file that is there but not a regular file of a
// sane size is an error like a damaged one (thrown, caught by the caller's one error line).
std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
    std::string text, why;
    switch (FileReader::ReadAll(path, maxBytes, text, why)) {
        case FileReader::Result::Ok:
            return text;
        case FileReader::Result::Missing:
            return std::nullopt;
        default:
            throw JsonError(why);
    }
}

bool WriteJson(const std::filesystem::path& path, const JsonValue& value) {
    std::string error;
    // The folder is made (and its lock kept) first; a folder another game has taken is not ours.
    const auto folder = DataDirLock::PrepareWrite(path.parent_path(), error);
    // Retaken is not a failure: the write goes ahead after a warning.
    if (folder == DataDirLock::Guard::Lost || folder == DataDirLock::Guard::Failed) {
        Debug::LogError("services: cannot write " + path.string() + ": " + error);
        return false;
    }
    if (folder == DataDirLock::Guard::Retaken) Debug::LogWarning(error);
    if (AtomicFile::Write(path, value.dump(2) + "\n", {}, error)) return true;
    Debug::LogError("services: cannot write " + path.string() + ": " + error);
    return false;
}

// "local-" and 16 hex digits, each picked by the low four bits of a fresh draw: bits 1011 are 11,
// which gives 'b'.
std::string NewUserId() {
    std::random_device device;
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "local-";
    for (int i = 0; i < 16; ++i) id += kHex[bits() & 15];
    return id;
}

// A member's text, empty when it is missing or not a text (the file may have been edited by hand).
std::string TextOf(const JsonValue& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Holds the services weakly, so a board does not keep them alive; a load after they are gone
// reports false.
class LocalLeaderboard final : public Leaderboard {
  public:
    LocalLeaderboard(LeaderboardDef def, std::weak_ptr<const LocalGameServices> services)
        : Leaderboard(std::move(def)), services_(std::move(services)) {}

    void LoadScores(std::function<void(bool ok)> done) override {
        const bool ok = Load();
        if (done) done(ok);
    }

  private:
    bool Load() {
        // Cleared before any check, so a failed load leaves an empty list and not the scores of an
        // earlier one.
        scores_.clear();
        const auto services = services_.lock();
        if (!services || !services->IsAuthenticated()) return false;
        const auto boards = LocalGameServices::ReadBoards();
        if (!boards) return false;
        const auto it = boards->find(def_.id);
        // A board nobody has reported to yet is a successful load with no scores.
        if (it == boards->end()) return true;
        std::vector<LeaderboardEntry> all;
        for (const auto& e : *it) {
            if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
            all.push_back({0, TextOf(e, "userId"), TextOf(e, "name"), e["score"].get<int64_t>()});
        }
        // Stable, so equal scores keep their order in the file; they still get different ranks.
        std::stable_sort(
            all.begin(), all.end(),
            [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
        // Ranks start at 1 and a smaller firstRank counts as 1. With firstRank 3, count 2 and five
        // entries, the loop takes indexes 2 and 3 and gives them ranks 3 and 4.
        const size_t first = static_cast<size_t>(std::max(def_.firstRank, 1) - 1);
        for (size_t i = first;
             i < all.size() && scores_.size() < static_cast<size_t>(std::max(def_.count, 0)); ++i) {
            all[i].rank = static_cast<int>(i + 1);
            scores_.push_back(all[i]);
        }
        return true;
    }

    std::weak_ptr<const LocalGameServices> services_;
};

}  // namespace

void LocalGameServices::Authenticate(std::function<void(bool ok)> done) {
    auto finish = [&](bool ok) {
        if (done) done(ok);
    };
    if (IsAuthenticated()) return finish(true);
    const std::filesystem::path dir = Application::dataDir();
    if (dir.empty()) {
        Debug::LogError("services: no data folder; the local profile cannot sign in");
        return finish(false);
    }
    const auto path = dir / kProfileFile;
    try {
        // Only a missing file leads on to a new profile. A damaged one fails the sign-in and stays
        // as it is, so the player's id is not replaced by a new one.
        if (const auto text = ReadFile(path, kMaxProfileBytes)) {
            const JsonValue profile = Json::Parse(*text);
            // A root that is not an object takes the same path as a missing "userId".
            const auto id = profile.is_object() ? profile.find("userId") : profile.end();
            if (id == profile.end() || !id->is_string() || id->get<std::string>().empty())
                throw JsonError("no \"userId\" text");
            userId_ = id->get<std::string>();
            userName_ = TextOf(profile, "name");
            if (userName_.empty()) userName_ = "Player";
            return finish(true);
        }
    } catch (const std::exception& e) {
        Debug::LogError("services: " + path.string() + ": " + LogText::Escape(e.what()) +
                        "; sign-in failed");
        return finish(false);
    }
    JsonValue profile = {{"userId", NewUserId()}, {"name", "Player"}};
    // The members are set only after the profile is on disk, so a failed write leaves the player
    // signed out.
    if (!WriteJson(path, profile)) return finish(false);
    userId_ = profile["userId"].get<std::string>();
    userName_ = "Player";
    Debug::Log("services: made the local profile " + userId_);
    finish(true);
}

// No file gives an empty object, an unreadable or malformed one gives nullopt. ReportScore relies
// on the difference: it stops on nullopt and does not write over the damaged file.
std::optional<JsonValue> LocalGameServices::ReadBoards() {
    const auto path = Application::dataDir() / kLeaderboardFile;
    try {
        const auto text = ReadFile(path, kMaxLeaderboardBytes);
        if (!text) return JsonValue::object();
        JsonValue boards = Json::Parse(*text);
        if (!boards.is_object()) throw JsonError("not an object");
        for (const auto& [id, list] : boards.items())
            if (!list.is_array())
                throw JsonError("board \"" + LogText::Escape(id, 80) + "\" is not a list");
        return boards;
    } catch (const std::exception& e) {
        Debug::LogError("services: " + path.string() + ": " + LogText::Escape(e.what()));
        return std::nullopt;
    }
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool ok)> done) {
    auto finish = [&](bool ok) {
        if (done) done(ok);
    };
    if (!IsAuthenticated() || leaderboardId.empty()) return finish(false);
    auto boards = ReadBoards();
    if (!boards) return finish(false);
    // Indexing adds a null member for a new board, which the next line turns into a list.
    JsonValue& list = (*boards)[leaderboardId];
    if (!list.is_array()) list = JsonValue::array();
    // A player's first matching entry keeps the best score: with 500 stored, 400 changes nothing
    // and 700 replaces it. A score that is missing or not an integer is replaced too.
    auto mine = std::find_if(list.begin(), list.end(), [&](const JsonValue& e) {
        return e.is_object() && TextOf(e, "userId") == userId_;
    });
    if (mine == list.end()) {
        list.push_back({{"userId", userId_}, {"name", userName_}, {"score", score}});
    } else if (!(*mine)["score"].is_number_integer() || (*mine)["score"].get<int64_t>() < score) {
        (*mine)["score"] = score;
    }
    // Written even when the score did not improve, so done reports whether the file could be
    // saved, not whether there is a new best.
    finish(WriteJson(Application::dataDir() / kLeaderboardFile, *boards));
}

std::shared_ptr<Leaderboard> LocalGameServices::CreateLeaderboard(const LeaderboardDef& def) {
    // The services must be owned by a shared_ptr; otherwise the weak pointer is empty and each
    // load fails.
    return std::make_shared<LocalLeaderboard>(def, weak_from_this());
}

}  // namespace platform::sdk
