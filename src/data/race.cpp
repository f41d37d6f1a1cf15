/*
 * Fills a race record from one JSON object, base fields before its own.
 */
#include "data/race.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

// Runs on a fresh record; if a read throws, ResKeyIdxLoader drops the half-filled record and it
// never reaches the table.
void Race::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _distanceSec = ExtensionMethos::GetJsonDoubleAbs(obj, "distanceSec");
    _minReward = ExtensionMethos::GetJsonDoubleAbs(obj, "minReward");
    _maxReward = ExtensionMethos::GetJsonDoubleAbs(obj, "maxReward");
    _rankDecFactor = ExtensionMethos::GetJsonDoubleAbs(obj, "rankDecFactor");
    _themePath = TableRead::Text(obj, "themePath");
    _unlockArena = TableRead::Text(obj, "unlockArena");
    _racers = TableRead::StringList(obj, "racers");
}

}  // namespace game::Res
