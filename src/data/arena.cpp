/*
 * Fills an arena record from its JSON object, the shared base part first and then its own keys.
 */
#include "data/arena.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Arena::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    // A missing number reads as 0 without a log line, so a record lacking both unlock keys counts
    // as owned from the start.
    _unlockLv = ExtensionMethos::GetJsonDoubleAbs(obj, "unlockLv");
    _unlockCost = ExtensionMethos::GetJsonDoubleAbs(obj, "unlockCost");
    _unlockRace = TableRead::Text(obj, "unlockRace");
    _name = TableRead::Text(obj, "name");
    _iconName = TableRead::Text(obj, "iconName");
    _baseStat = TableRead::Text(obj, "baseStat");
    _tracks = TableRead::StringList(obj, "tracks");
    _trainers = TableRead::StringList(obj, "trainers");
}

}  // namespace game::Res
