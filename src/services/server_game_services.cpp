/*
 * Carries sign-in, score reports and ranking loads from the game-services interface to the
 * Dashline server and turns each server result into the yes or no its callers expect. The services
 * own the server object, while a leaderboard made by them refers to it only weakly, so a load
 * started after the server has gone fails at once.
 */
#include "services/server_game_services.h"

#include <limits>

#include "platform/app/debug.h"
#include "platform/text/log_text.h"

namespace game {

void ServerLeaderboard::LoadScores(std::function<void(bool ok)> done) {
    auto server = server_.lock();
    if (!server) {
        if (done) done(false);
        return;
    }
    server->Leaderboard(
        true, [this, life = std::weak_ptr<int>(life_), done](
                  const DashlineServer::Result& r, const DashlineServer::Ranking& ranking) {
            // Checked before any member is touched: the answer may come after this leaderboard is
            // destroyed, and then `done` is not called either.
            if (life.expired()) return;
            // Stored before `done` runs, so that the callback can read lastResult() for the
            // failure code.
            last_ = r;
            scores_.clear();
            if (r.ok) {
                ranking_ = ranking;
                for (const auto& e : ranking.top) scores_.push_back({e.rank, "", e.name, e.score});
            } else {
                platform::Debug::LogWarning("online: the ranking could not be loaded: " +
                                            platform::LogText::Escape(r.reason));
            }
            if (done) done(r.ok);
        });
}

void ServerGameServices::Authenticate(std::function<void(bool ok)> done) {
    server_->SignIn([done](const DashlineServer::Result& r) {
        if (done) done(r.ok);
    });
}

void ServerGameServices::ReportScore(int64_t score, const std::string&,
                                     std::function<void(bool ok)> done) {
    // The server takes 32-bit scores: 3000000000 would wrap to a negative number in the cast
    // below, so it is refused here, with `done` called before this method returns.
    if (score < 0 || score > std::numeric_limits<int32_t>::max()) {
        if (done) done(false);
        return;
    }
    server_->ReportScore(static_cast<int32_t>(score), false,
                         [done](const DashlineServer::Result& r, int32_t, int32_t) {
                             if (!r.ok)
                                 platform::Debug::LogWarning("online: the score was not taken: " +
                                                             platform::LogText::Escape(r.reason));
                             if (done) done(r.ok);
                         });
}

std::shared_ptr<platform::sdk::Leaderboard> ServerGameServices::CreateLeaderboard(
    const platform::sdk::LeaderboardDef& def) {
    return std::make_shared<ServerLeaderboard>(def, server_);
}

}  // namespace game
