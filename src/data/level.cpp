/*
 * Fills a level record from its JSON object; ResKeyIdxLoader has already set _id, the level
 * number, before it calls Load.
 */
#include "data/level.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Level::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _minExp = ExtensionMethos::GetJsonDoubleAbs(obj, "minExp");
    _maxExp = ExtensionMethos::GetJsonDoubleAbs(obj, "maxExp");
    _lockContents = TableRead::StringList(obj, "lockContents");
    _unlockRace = TableRead::Bool(obj, "unlockRace");
}

}  // namespace game::Res
