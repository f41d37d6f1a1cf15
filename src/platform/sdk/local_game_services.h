#pragma once
// Game services kept on this machine: a local profile (signed in once it is read or made) and
// leaderboards in one file of the data folder. Answers come at once.
//
//   <data dir>/profile.json      {"userId": "local-…", "name": "Player"}
//   <data dir>/leaderboard.json  {"<board id>": [{"userId": …, "name": …, "score": …}, …]}
//
// Each player keeps their best score per board. Files are replaced atomically. A damaged file
// (also one that is not a regular file, or is larger than its cap below) is one error line and a
// failed answer, and is left as it was for the player to look at.

#include <filesystem>
#include <optional>

#include "platform/json/json.h"
#include "platform/sdk/game_services_sdk.h"

namespace platform::sdk {

// Use through a shared_ptr (its leaderboards refer back to it weakly).
class LocalGameServices : public GameServicesSdk,
                          public std::enable_shared_from_this<LocalGameServices> {
  public:
    static constexpr const char* kProfileFile = "profile.json";
    static constexpr const char* kLeaderboardFile = "leaderboard.json";
    // Bounds on what is read back: a profile is two short texts, a board one entry per player
    // of this machine. A larger file (or one that is not a regular file) counts as damaged.
    static constexpr size_t kMaxProfileBytes = 64 << 10;
    static constexpr size_t kMaxLeaderboardBytes = 4 << 20;

    void Activate() override { active_ = true; }
    bool IsAuthenticated() const override { return !userId_.empty(); }
    void Authenticate(std::function<void(bool ok)> done) override;
    std::string localUserId() const override { return userId_; }
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool ok)> done) override;
    std::shared_ptr<Leaderboard> CreateLeaderboard(const LeaderboardDef& def) override;

    bool active() const { return active_; }
    // The boards file as read now; none (logged) when it is damaged, empty when absent.
    static std::optional<JsonValue> ReadBoards();

  private:
    bool active_ = false;
    std::string userId_;
    std::string userName_;
};

}  // namespace platform::sdk
