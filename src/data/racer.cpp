/*
 * Fills a racer record from its JSON object.
 */
#include "data/racer.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Racer::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    // The position in the braces is the index: vOp lands at 2, hpOp at 3 and rpOp at 4, with zeros
    // holding 0 and 1.
    _benefits = {0, 0, ExtensionMethos::GetJsonDoubleAbs(obj, "vOp"),
                 ExtensionMethos::GetJsonDoubleAbs(obj, "hpOp"),
                 ExtensionMethos::GetJsonDoubleAbs(obj, "rpOp")};
    _name = TableRead::Text(obj, "name");
    _iconName = TableRead::Text(obj, "iconName");
    _pfPath = TableRead::Text(obj, "pfPath");
}

}  // namespace game::Res
