/*
 * Reads a store product with strict reads, then derives the grouping of its item ids from the list
 * just read.
 */
#include "data/store.h"

#include "data/table_read.h"

namespace game::Res {

void Store::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _active = TableRead::Bool(obj, "active");
    _isConsume = TableRead::Bool(obj, "isConsume");
    _isPackage = TableRead::Bool(obj, "isPackage");
    _price = TableRead::Int32(obj, "price");
    _priceType = TableRead::String(obj, "priceType").value_or("");
    _iconSpName = TableRead::String(obj, "iconSpName").value_or("");
    _nameCaptId = TableRead::String(obj, "nameCaptId").value_or("");
    _items = TableRead::IntList(obj, "items");
    _tabs = TableRead::StringList(obj, "tabs");
    // Items 1001, 2001 and 1002 give group 1 with 1001, 1002 and group 2 with 2001. Groups are
    // only appended to, so this expects a fresh record.
    for (int32_t item : _items) _seperateItemTbl[item / 1000].push_back(item);
}

}  // namespace game::Res
