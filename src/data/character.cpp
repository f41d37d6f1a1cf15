/*
 * Fills a character record from its JSON object, the shared base part first and then its own keys.
 */
#include "data/character.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Character::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    // A missing cost reads as 0, which makes the character owned from the start.
    _cost = ExtensionMethos::GetJsonDoubleAbs(obj, "cost");
    _mpdPercent = ExtensionMethos::GetJsonDoubleAbs(obj, "mpdPercent");
    _costType = TableRead::Text(obj, "costType");
    _pfPath = TableRead::Text(obj, "pfPath");
    _name = TableRead::Text(obj, "name");
    _iconName = TableRead::Text(obj, "iconName");
    _color = TableRead::Color(obj, "color");
    _color2 = TableRead::Color(obj, "color2");
}

}  // namespace game::Res
