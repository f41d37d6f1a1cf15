/*
 * Fills an fx record from its JSON object, base part first, storing empty text where the reader
 * returns no string.
 */
#include "data/fx.h"

#include "data/table_read.h"

namespace game::Res {

void Fx::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _effect = TableRead::String(obj, "effect").value_or("");
    _sound = TableRead::String(obj, "sound").value_or("");
}

}  // namespace game::Res
