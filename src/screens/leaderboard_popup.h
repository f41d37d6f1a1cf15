#pragma once
// The global ranking of the Dashline server: the top ten (place, name, level) and the player's
// own place among everyone ranked. Opened from the lobby's ranking button when a server is named.
//
// On opening it reports the player's level (so the place shown includes this device's progress)
// and then loads the ranking, with the connecting popup up meanwhile; a failure closes nothing
// and shows one message in the popup itself (the caption of its code), so the game goes on.

#include <vector>

#include "platform/scene/object.h"
#include "services/dashline_server.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
}

namespace game {

class LeaderboardPopup : public Popup {
  public:
    static constexpr int kRows = 10;

    void SetupDialog() override;
    // Only when it is the popup on top.
    void OnClickBackBt() override;
    void OnClickCloseBt();

    // Fills the rows and the player's line from an answer.
    void ShowRanking(const DashlineServer::Ranking& ranking);
    void ShowFailure(const DashlineServer::Result& result);
    bool loaded() const { return _loaded; }

    platform::Ref<platform::ui::Label> _titleLb;
    platform::Ref<platform::ui::Label> _myRankLb;
    std::vector<platform::Ref<platform::ui::Label>> _rankLbs, _nameLbs, _scoreLbs;
    std::vector<platform::Ref<platform::SceneObject>> _rowUis;

  private:
    void Load();
    bool _loaded = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
