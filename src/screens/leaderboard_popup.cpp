/*
 * Fetches the ranking through a chain of server calls and shows either the rows or one message.
 * Load signs in if needed, reports the level and then asks for the list; ShowRanking or
 * ShowFailure ends the chain. The answers may come after the popup is destroyed, so the callbacks
 * that touch it first check a weak pointer to _life.
 */
#include "screens/leaderboard_popup.h"

#include <limits>

#include "core/game_mgr.h"
#include "data/resource_mgr.h"
#include "platform/ui/label.h"
#include "services/sound_mgr.h"
#include "services/vanta_service_ctrl.h"
#include "state/game_info.h"
#include "ui/popup_manager.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using popup_widgets::SetText;

void LeaderboardPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_titleLb, ResourceMgr::GetCapt("ranking"));
    SetText(_myRankLb, "");
    for (auto& row : _rowUis) popup_widgets::SetActive(row, false);
    Load();
}

void LeaderboardPopup::Load() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    DashlineServer* server = mgr ? mgr->vantaCtrl().server() : nullptr;
    // ShowFailure uses only the code, so the text given here is not displayed.
    if (!server) return ShowFailure({false, DashlineServer::kNoAnswer, "offline"});
    // Runs at once or from a later answer, so it looks the manager and server up again. _life goes
    // with the popup, and an expired copy means this must not be used.
    auto load = [this, life = std::weak_ptr<int>(_life)] {
        GameMgr* mgr = GameMgr::InstanceIfExists();
        DashlineServer* server = mgr ? mgr->vantaCtrl().server() : nullptr;
        if (life.expired() || !server) return;
        server->Leaderboard(true, [this, life](const DashlineServer::Result& r,
                                               const DashlineServer::Ranking& ranking) {
            if (life.expired()) return;
            if (r.ok)
                ShowRanking(ranking);
            else
                ShowFailure(r);
        });
    };
    auto signedIn = [server, mgr, load] {
        // The level first, so the place shown counts this device's progress.
        const double level = mgr->gameInfo().isSetUp() ? mgr->gameInfo().invenInfo().Level() : 0;
        // Level 0, also used while the game info is not set up, skips the report and only loads.
        // The upper bound keeps the cast within int32_t: 12.7 is sent as 12.
        if (level < 1 || level > std::numeric_limits<int32_t>::max()) return load();
        // The report's result is ignored, so a failed report still leads to the ranking.
        server->ReportScore(static_cast<int32_t>(level), true,
                            [load](const DashlineServer::Result&, int32_t, int32_t) { load(); });
    };
    if (server->signedIn()) return signedIn();
    server->SignIn(
        [this, life = std::weak_ptr<int>(_life), signedIn](const DashlineServer::Result& r) {
            if (life.expired()) return;
            if (r.ok)
                signedIn();
            else
                ShowFailure(r);
        });
}

void LeaderboardPopup::ShowRanking(const DashlineServer::Ranking& ranking) {
    _loaded = true;
    // The three label lists are indexed by row and must be at least as long as _rowUis. With ten
    // rows and three entries, rows 0 to 2 are filled and 3 to 9 hidden; entries beyond the rows
    // are dropped.
    for (size_t i = 0; i < _rowUis.size(); ++i) {
        const bool shown = i < ranking.top.size();
        popup_widgets::SetActive(_rowUis[i], shown);
        if (!shown) continue;
        const auto& e = ranking.top[i];
        SetText(_rankLbs[i], std::to_string(e.rank));
        SetText(_nameLbs[i], e.name);
        SetText(_scoreLbs[i], FormatText(ResourceMgr::GetCapt("cloud_level"), e.score));
    }
    // An empty list is tested first, so its message wins over the one for a player without a place
    // (rank 0 or less).
    if (ranking.top.empty())
        SetText(_myRankLb, ResourceMgr::GetCapt("ranking_empty"));
    else if (ranking.myRank <= 0)
        SetText(_myRankLb, ResourceMgr::GetCapt("ranking_me_none"));
    else
        SetText(_myRankLb, FormatText(ResourceMgr::GetCapt("ranking_me"), ranking.myRank,
                                      ranking.total, ranking.myScore));
}

void LeaderboardPopup::ShowFailure(const DashlineServer::Result& result) {
    // Reuses the player's own line for the message and leaves _loaded unchanged.
    SetText(_myRankLb, ResourceMgr::GetCapt(DashlineServer::MessageCaption(result.code)));
}

void LeaderboardPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void LeaderboardPopup::OnClickBackBt() {
    // Only the popup on top closes: a popup over it takes the key, and the settings popup under
    // it, which waits while any other popup is open, closes at the next press.
    if (PopupManager* mgr = PopupManager::Instance(); mgr && !mgr->IsTopPopup(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
