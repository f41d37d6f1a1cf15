#include "report.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/game_mgr.h"
#include "data/table_load_error.h"
#include "live_counts.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "save_fields_json.h"
#include "sim/game_scene.h"
#include "state/game_info.h"

namespace app {
namespace {

const char* PageName(game::GamePageType type) {
    switch (type) {
        case game::GamePageType::Invalid:
            return "Invalid";
        case game::GamePageType::Stage:
            return "Stage";
        case game::GamePageType::CollectionStage:
            return "CollectionStage";
        case game::GamePageType::Lobby:
            return "Lobby";
        case game::GamePageType::Max:
            return "Max";
    }
    return "?";
}

// A JSON number for a value that may be infinite (a missing table row): null then.
Json Number(double v) {
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

void AddState(nlohmann::ordered_json& r, const game::GameInfo& info) {
    const game::InvenInfo& inven = info.invenInfo();
    r["page"] = PageName(info.gamePageType());
    r["gold"] = Number(inven.Balance());
    r["gems"] = Number(inven.Gem());
    r["level"] = Number(inven.Level());
    r["exp"] = Number(inven.Exp());
    try {
        r["maxExp"] = Number(inven.GetMaxExp());
    } catch (const game::TableLoadError&) {
        r["maxExp"] = nullptr;  // the level table is broken; its loader said so already
    }
    r["usedArena"] = inven.UsedArena();
    Json arenas = Json::array();
    for (const game::ArenaData& arena : inven.data()._arenas) {
        Json trainers = Json::object();
        for (const game::TrainerData& t : arena._trainers) trainers[t._id] = t._level;
        arenas.push_back(Json{{"id", arena._arena},
                              {"stats", ValueJson(arena._baseStat._stats)},
                              {"trainers", trainers}});
    }
    r["arenas"] = arenas;
    r["character"] = info.storeInfo().UsedCharacter();
    r["soundOff"] = info.etcInfo().SoundOff();
    r["effectOff"] = info.etcInfo().EffectOff();
    Json quests = Json::array();
    for (const game::QuestData& q : info.questInfo().data()._list)
        if (q._received) quests.push_back(q._id);
    r["quests"] = quests;
}

}  // namespace

std::string BuildReport(platform::World& world, int64_t frames, const LiveCounts* live) {
    nlohmann::ordered_json r;
    r["frames"] = frames;
    r["gameSeconds"] = platform::Time::time();
    r["scene"] = world.activeSceneName();
    // Looked up, not Instance(): at quit the manager has let go of its registration, and a
    // report must never create one.
    if (const auto* mgr = world.FindObjectOfType<game::GameMgr>(); mgr && mgr->gameInfo().isSetUp())
        AddState(r, mgr->gameInfo());
    // The run of the scene that was playing at exit: how far it went and how fast.
    if (const auto* scene = world.FindObjectOfType<game::GameScene>()) {
        r["distance"] = Number(scene->TotalDistanceTraveled());
        r["runningTime"] = scene->RunningTime();
        r["speed"] = Number(scene->RealSpeed());
    }
    if (live) r["live"] = live->Json();
    return r.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
