/*
 * Fills an item record from one JSON object, the shared base fields first and the item's own after
 * them.
 */
#include "data/item.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

void Item::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    // The three lists are read independently of each other, so code that pairs them by position
    // has to check their lengths itself.
    _benefitTypes = TableRead::IntList(obj, "benefitTypes");
    _benefits = TableRead::DoubleList(obj, "benefits");
    _benefitMultipliers = TableRead::DoubleList(obj, "benefitMultipliers");
    _weight = ExtensionMethos::GetJsonDoubleAbs(obj, "weight");
    _buyCost = ExtensionMethos::GetJsonDoubleAbs(obj, "buyCost");
    _cost = ExtensionMethos::GetJsonDoubleAbs(obj, "cost");
    _costMultiplier = ExtensionMethos::GetJsonDoubleAbs(obj, "costMultiplier");
    _name = TableRead::Text(obj, "name");
    _iconName = TableRead::Text(obj, "iconName");
}

}  // namespace game::Res
