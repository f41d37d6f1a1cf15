#pragma once
// The game services on a Dashline server: sign-in is the server's anonymous account, the one
// global leaderboard is the server's ranking. VantaServiceCtrl puts it in the SdkHub when a
// server is named; without one the local services stay.

#include <memory>

#include "platform/sdk/game_services_sdk.h"
#include "services/dashline_server.h"

namespace game {

// The ranking as the server last answered it: the top ten (scores()) and the player's place.
class ServerLeaderboard : public platform::sdk::Leaderboard {
  public:
    ServerLeaderboard(platform::sdk::LeaderboardDef def, std::weak_ptr<DashlineServer> server)
        : Leaderboard(std::move(def)), server_(std::move(server)) {}
    // Asked for by the player (the ranking popup): the connecting popup shows while it loads.
    void LoadScores(std::function<void(bool ok)> done) override;
    const DashlineServer::Ranking& ranking() const { return ranking_; }
    // The failure of the last load (its code says what to tell the player).
    const DashlineServer::Result& lastResult() const { return last_; }

  private:
    std::weak_ptr<DashlineServer> server_;
    DashlineServer::Ranking ranking_;
    DashlineServer::Result last_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // answers after we are gone are dropped
};

class ServerGameServices : public platform::sdk::GameServicesSdk {
  public:
    explicit ServerGameServices(std::shared_ptr<DashlineServer> server)
        : server_(std::move(server)) {}
    void Activate() override {}
    bool IsAuthenticated() const override { return server_->signedIn(); }
    void Authenticate(std::function<void(bool ok)> done) override;
    std::string localUserId() const override {
        return server_->signedIn() ? server_->account()->accountId : "";
    }
    // In the background: a score report never shows the connecting popup.
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool ok)> done) override;
    std::shared_ptr<platform::sdk::Leaderboard> CreateLeaderboard(
        const platform::sdk::LeaderboardDef& def) override;

  private:
    std::shared_ptr<DashlineServer> server_;
};

}  // namespace game
