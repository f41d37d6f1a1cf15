#include "milestones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/game_mgr.h"
#include "platform/scene/world.h"
#include "core/game_types.h"
#include "state/game_info.h"
#include "state/inven_info.h"

namespace app {
namespace {

std::string Clock(double seconds) {
    const auto s = static_cast<long long>(std::floor(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string Amount(double v) {
    char text[48];
    if (std::fabs(v) >= 1e6) std::snprintf(text, sizeof text, "%.3g", v);
    else std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

}  // namespace

void Milestones::Add(double time, std::string what) { events_.push_back({time, std::move(what)}); }

void Milestones::Sample(double gameTime) {
    if (gameTime < nextSample_) return;
    nextSample_ = gameTime + 1.0;
    // Looked up, never created: before start-up and after quit there is nothing to watch.
    platform::World* world = platform::World::CurrentOrNull();
    const game::GameMgr* mgr = world ? world->FindObjectOfType<game::GameMgr>() : nullptr;
    if (mgr == nullptr || !mgr->gameInfo().isSetUp()) return;
    const game::GameInfo& info = mgr->gameInfo();
    const game::InvenInfo& inven = info.invenInfo();
    const auto& data = inven.data();
    if (data._arenas.empty()) return;  // not set up yet

    double statLevels = 0, trainerLevels = 0;
    for (const auto& arena : data._arenas) {
        for (const auto& [type, level] : arena._baseStat._stats) statLevels += level;
        for (const auto& t : arena._trainers) trainerLevels += std::max(0.0, t._level);
    }
    const bool racing = info.gamePageType() == game::GamePageType::Stage;

    if (!started_) {
        started_ = true;
        level_ = inven.Level();
        arenas_ = data._arenas.size();
        statLevels_ = statLevels;
        trainerLevels_ = trainerLevels;
        gems_ = inven.Gem();
        gold_ = inven.Balance();
        wasRacing_ = racing;
        lastProgress_ = gameTime;
        Add(gameTime, "start: level " + Amount(level_) + ", gold " + Amount(inven.Balance()) + ", arena " +
                          data._arenas.back()._arena);
        return;
    }

    bool progress = false;
    if (statLevels > statLevels_) {
        if (!firstStat_) Add(gameTime, "first stat upgrade");
        firstStat_ = true;
        progress = true;
    }
    if (trainerLevels > trainerLevels_) {
        if (!firstTrainer_) Add(gameTime, "first trainer hired");
        firstTrainer_ = true;
        progress = true;
    }
    if (inven.Level() > level_) {
        Add(gameTime, "level " + Amount(inven.Level()));
        progress = true;
    }
    if (data._arenas.size() > arenas_) {
        Add(gameTime, "arena " + data._arenas.back()._arena + " bought (arena " +
                          std::to_string(data._arenas.size()) + ")");
        progress = true;
    }
    if (racing && !wasRacing_) {
        ++races_;
        raceGemsBefore_ = inven.Gem();
    }
    if (!racing && wasRacing_ && races_ > 0) {
        Add(gameTime, "race " + std::to_string(races_) + " done: +" + Amount(inven.Gem() - raceGemsBefore_) +
                          " gems");
        progress = true;
    }
    if (progress) {
        longestWait_ = std::max(longestWait_, gameTime - lastProgress_);
        lastProgress_ = gameTime;
    }
    level_ = inven.Level();
    arenas_ = data._arenas.size();
    statLevels_ = statLevels;
    trainerLevels_ = trainerLevels;
    gems_ = inven.Gem();
    gold_ = inven.Balance();
    wasRacing_ = racing;
}

std::string Milestones::Table(double gameSeconds) const {
    std::string out;
    for (const Event& e : events_) out += Clock(e.time) + "  " + e.what + "\n";
    out += Clock(gameSeconds) + "  end: level " + Amount(level_) + ", gold " + Amount(gold_) + ", gems " +
           Amount(gems_) + ", races " + std::to_string(races_) + ", longest wait " +
           Clock(longestWait_) + "\n";
    return out;
}

std::string Milestones::Json() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Event& e : events_) list.push_back({{"time", e.time}, {"what", e.what}});
    return list.dump();
}

}  // namespace app
