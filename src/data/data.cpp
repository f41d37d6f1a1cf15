/*
 * Reads the key that the records share, as a 32-bit integer.
 */
#include "data/data.h"

#include "data/table_read.h"

namespace game::Res {

void Data::Load(const platform::JsonValue& obj) {
    _resIdx = TableRead::Int32(obj, "index");
}

}  // namespace game::Res
