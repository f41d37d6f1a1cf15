#include "milestones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_mgr.h"
#include "core/game_types.h"
#include "core/time_mgr.h"
#include "data/arena.h"
#include "data/track.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/number_formatter.h"
#include "screens/lobby_ui.h"
#include "sim/game_scene.h"
#include "sim/race_scene_module.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"
#include "ui/game_ui_ctrl.h"

namespace app {
namespace {

std::string Clock(double seconds) {
    const auto s = static_cast<long long>(std::floor(seconds));
    char text[48];
    if (s >= 86400)
        std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", s / 86400, s / 3600 % 24,
                      s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string Amount(double v) {
    return platform::NumberFormatter::Format(v, 0);
}

std::string Place(int32_t place) {
    static constexpr const char* kSuffix[] = {"st", "nd", "rd"};
    return std::to_string(place + 1) + (place >= 0 && place < 3 ? kSuffix[place] : "th");
}

const game::LobbyUi* OpenLobby(const game::GameUiCtrl* ui) {
    const auto* lobby =
        ui ? dynamic_cast<const game::LobbyUi*>(ui->GetPage(game::GamePageType::Lobby)) : nullptr;
    return lobby && lobby->opened() ? lobby : nullptr;
}

}  // namespace

void Milestones::Add(double time, std::string name, double value, std::string detail) {
    events_.push_back({time, std::move(name), value, std::move(detail)});
    if (onEvent) onEvent(events_.back());
}

void Milestones::Purchase(double time, int64_t count) {
    if (count <= 0) return;
    const double wait = time - lastPurchase_;
    if (wait > longestWait_) {
        longestWait_ = wait;
        longestWaitEnd_ = time;
    }
    minuteWait_ = std::max(minuteWait_, wait);
    lastPurchase_ = time;
    purchases_ += count;
}

void Milestones::Meet(double time, const std::string& kind, const std::string& id) {
    const std::string key = kind + " " + id;
    if (std::find(met_.begin(), met_.end(), key) != met_.end()) return;
    met_.push_back(key);
    Add(time, key, 0, kind);
}

void Milestones::Sample(double gameTime) {
    // Looked up, never created: before start-up and after quit there is nothing to watch. This
    // runs every frame, so nothing here searches the world but the UI root, once per scene.
    platform::World* world = platform::World::CurrentOrNull();
    const game::GameMgr* mgr = world ? game::GameMgr::InstanceIfExists() : nullptr;
    if (mgr == nullptr || !mgr->gameInfo().isSetUp()) return;
    const game::GameInfo& info = mgr->gameInfo();
    const game::InvenInfo& inven = info.invenInfo();
    const auto& data = inven.data();
    if (data._arenas.empty()) return;  // not set up yet
    const double t = gameTime + clockOffset_;

    TimelineRow now;
    now.time = t;
    now.gold = inven.Balance();
    now.gems = inven.Gem();
    now.level = inven.Level();
    now.arenas = static_cast<int>(data._arenas.size());
    now.arena = data._arenas.back()._arena;
    // Stamina recovery rises with stamina, never on its own: its levels are not purchases.
    double boughtStatLevels = 0;
    for (const auto& arena : data._arenas) {
        for (const auto& [type, level] : arena._baseStat._stats) {
            now.statLevels += level;
            if (type != game::StatType::RP) boughtStatLevels += level;
        }
        for (const auto& tr : arena._trainers) now.trainerLevels += std::max(0.0, tr._level);
    }
    now.characters = static_cast<int>(info.storeInfo().data()._charList.size());
    now.awayPerSec = info.GetBalanceByAfk(1);
    // The game's own total restarts with each launch of the game.
    const double paid = info.distanceGoldPaid();
    if (paid < distanceSeen_) distanceSeen_ = 0;

    if (!started_) {
        started_ = true;
        now.races = races_;
        last_ = now;
        lastPurchase_ = t;
        lastFrame_ = t;
        nextRow_ = std::floor(t / 60) * 60;  // rows on whole game minutes
        // A later launch of the same game already saw what came before.
        if (clockOffset_ <= 0) Add(0, "start", now.level, now.arena);
        boughtStatLevels_ = boughtStatLevels;
        // What a new game owns is not met later.
        for (int32_t idx : info.storeInfo().data()._charList)
            met_.push_back("character " + std::to_string(idx));
        for (const auto& arena : data._arenas)
            for (const auto& tr : arena._trainers)
                if (tr._level > 0) met_.push_back("trainer " + tr._id);
    }
    const double dt = t - lastFrame_;
    lastFrame_ = t;
    // A frame's earnings show as the rise of the balance; a purchase in the same frame hides a
    // payout, which is rare (one frame in many) and only lowers the figure.
    if (now.gold > last_.gold) earned_ += now.gold - last_.gold;
    distanceEarned_ += paid - distanceSeen_;
    distanceSeen_ = paid;

    // Racing: from the race page to the first playing frame of the lobby run after it.
    const game::GameScene* scene = mgr->scene();
    const bool stage = info.gamePageType() != game::GamePageType::Lobby;
    const auto* race =
        scene ? dynamic_cast<const game::RaceSceneModule*>(scene->module()) : nullptr;
    if (stage && !racing_) racing_ = true;
    if (racing_) outsideLobby_ += dt;
    if (racing_ && !stage && scene && !race && game::TimeMgr::IsPlaying()) racing_ = false;
    if (race && race->prizePaid() && paidScene_.Get() != scene) {
        paidScene_ = const_cast<game::GameScene*>(scene);
        ++races_;
        raceGems_ += race->paidPrize();
        if (race->playerPlace() == 0) ++racesWon_;
        Add(t, "race " + std::to_string(races_), race->paidPrize(), Place(race->playerPlace()));
    }
    now.races = races_;

    if (now.statLevels > last_.statLevels) {
        if (!firstStat_) Add(t, "first upgrade");
        firstStat_ = true;
        Purchase(t, std::max<int64_t>(1, std::llround(boughtStatLevels - boughtStatLevels_)));
    }
    boughtStatLevels_ = boughtStatLevels;
    if (now.trainerLevels > last_.trainerLevels) {
        if (!firstTrainer_) Add(t, "first trainer");
        firstTrainer_ = true;
        Purchase(t, std::llround(now.trainerLevels - last_.trainerLevels));
        for (const auto& arena : data._arenas)
            for (const auto& tr : arena._trainers)
                if (tr._level > 0) Meet(t, "trainer", tr._id);
    }
    if (now.characters > last_.characters) {
        if (!firstCharacter_) Add(t, "first character");
        firstCharacter_ = true;
        Purchase(t, now.characters - last_.characters);
        for (int32_t idx : info.storeInfo().data()._charList)
            Meet(t, "character", std::to_string(idx));
    }
    for (double level = last_.level + 1; level <= now.level; ++level)
        Add(t, "level " + Amount(level), level);
    if (now.arenas > last_.arenas) {
        Add(t, "arena " + now.arena, now.arenas, std::to_string(now.arenas));
        Purchase(t, now.arenas - last_.arenas);
    }
    // The track the run is on: the last of the used arena's tracks that the level has reached.
    const std::string& used = inven.UsedArena();
    if (used != trackArena_ || now.level != trackLevel_) {
        trackArena_ = used;
        trackLevel_ = now.level;
        if (const auto* arena = game::ResLookup::Arena(used)) {
            std::string track;
            for (const std::string& id : arena->_tracks) {
                const auto* tr = game::ResLookup::Track(id);
                if (tr == nullptr || tr->_minLv > now.level) break;
                track = id;
            }
            if (!track.empty()) Meet(t, "track", track);
        }
    }
    if (!racesOpen_) {
        game::GameUiCtrl* ui = ui_.Get();
        if (ui == nullptr) {
            ui = world->FindObjectOfType<game::GameUiCtrl>();
            ui_ = ui;
        }
        const game::LobbyUi* lobby = OpenLobby(ui);
        const platform::SceneObject* bt = lobby ? lobby->_racingBt.Get() : nullptr;
        if (bt && bt->activeInHierarchy()) {
            racesOpen_ = true;
            Add(t, "races open");
        }
    }
    // After time away (an idle player's next launch) the rows go on from now: the state did not
    // change while the game was closed, and a row per minute of it says nothing.
    if (t - nextRow_ > 600) nextRow_ = std::floor(t / 60) * 60;
    while (t >= nextRow_) {
        TimelineRow row = now;
        row.time = nextRow_;
        row.earnedPerSec = earned_ / 60;
        row.distancePerSec = distanceEarned_ / 60;
        row.purchases = purchases_;
        // A stretch still going on counts with what it has lasted so far.
        row.longestWaitSec = std::max(minuteWait_, t - lastPurchase_);
        earned_ = 0;
        distanceEarned_ = 0;
        minuteWait_ = 0;
        if (onRow) onRow(row);
        nextRow_ += 60;
    }
    last_ = now;
}

void Milestones::Finish(double timeSec) {
    const double t = timeSec;
    if (t - lastPurchase_ > longestWait_) {
        longestWait_ = t - lastPurchase_;
        longestWaitEnd_ = t;
    }
}

std::string Milestones::Table(double gameSeconds) const {
    std::string out;
    for (const MilestoneEvent& e : events_) {
        std::string line = Clock(e.time) + "  " + e.name;
        if (e.name == "start")
            line += ": level " + Amount(e.value) + ", arena " + e.detail;
        else if (e.name.rfind("race ", 0) == 0 && e.name != "races open")
            line += ": " + e.detail + ", +" + platform::NumberFormatter::Format(e.value) + " gems";
        out += line + "\n";
    }
    out += Clock(gameSeconds + clockOffset_) + "  end: level " + Amount(last_.level) + ", gold " +
           Amount(last_.gold) + ", gems " + Amount(last_.gems) + ", races " +
           std::to_string(races_) + " (won " + std::to_string(racesWon_) +
           "), longest without a purchase " + Clock(longestWait_) + "\n";
    return out;
}

}  // namespace app
