/*
 * Fills a track record from its JSON object, letting the base class read its part first.
 */
#include "data/track.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Track::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _minLv = ExtensionMethos::GetJsonInt(obj, "minLv");
    _themePath = TableRead::Text(obj, "themePath");
}

}  // namespace game::Res
