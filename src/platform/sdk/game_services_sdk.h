#pragma once
// The game-services service: the local player's sign-in and score leaderboards. Answers may
// arrive at once or frames later, always on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

enum class UserScope { Global, FriendsOnly };
enum class TimeScope { AllTime, Week, Today };

struct LeaderboardDef {
    std::string id;
    UserScope userScope = UserScope::Global;
    TimeScope timeScope = TimeScope::AllTime;
    int firstRank = 1;  // 1-based
    int count = 10;
};

struct LeaderboardEntry {
    int rank = 0;  // 1-based
    std::string userId;
    std::string userName;
    int64_t score = 0;
};

class Leaderboard {
  public:
    virtual ~Leaderboard() = default;
    const LeaderboardDef& def() const { return def_; }
    // `done(true)` once scores() holds the requested ranks, `done(false)` when they could not be
    // read.
    virtual void LoadScores(std::function<void(bool ok)> done) = 0;
    const std::vector<LeaderboardEntry>& scores() const { return scores_; }

  protected:
    explicit Leaderboard(LeaderboardDef def) : def_(std::move(def)) {}
    LeaderboardDef def_;
    std::vector<LeaderboardEntry> scores_;
};

class GameServicesSdk {
  public:
    virtual ~GameServicesSdk() = default;
    // Makes the service the active one (configuration, then activation).
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool ok)> done) = 0;
    virtual std::string localUserId() const = 0;
    // `done(true)` once the service has recorded the score.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool ok)> done) = 0;
    virtual std::shared_ptr<Leaderboard> CreateLeaderboard(const LeaderboardDef& def) = 0;
};

}  // namespace platform::sdk
