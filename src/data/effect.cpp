/*
 * Fills an effect record from its JSON object, base part first.
 */
#include "data/effect.h"

#include "data/table_read.h"

namespace game::Res {

void Effect::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    // The reader may return no string; the field is then empty.
    _pfPath = TableRead::String(obj, "pfPath").value_or("");
    _name = TableRead::String(obj, "name").value_or("");
}

}  // namespace game::Res
