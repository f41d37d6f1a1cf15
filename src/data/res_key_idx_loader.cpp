/*
 * Turns a keyed JSON table into records and answers lookups by id or by index. _dataTable owns the
 * records and _byId only points at them, so both are cleared and filled together.
 */
#include "data/res_key_idx_loader.h"

#include "data/table_load_error.h"
#include "platform/app/debug.h"

namespace game {

const Res::Data* ResKeyIdxLoader::GetResData(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

const Res::Data* ResKeyIdxLoader::GetResData(int32_t resIdx) const {
    for (const auto& record : _dataTable)
        if (record->_resIdx == resIdx) return record.get();
    return nullptr;
}

// A reload destroys the old records before reading, so pointers obtained from GetResData must not
// be kept across it.
void ResKeyIdxLoader::LoadAllData(const std::string& jsonName) {
    _jsonName = jsonName;
    _dataTable.clear();
    _byId.clear();
    const platform::JsonValue table = GetResDict(jsonName);
    std::string id;
    bool inRecord = false;
    try {
        if (!table.is_object()) TableLoadError::Throw("", "the table is not a JSON object");
        _dataTable.reserve(table.size());
        _byId.reserve(table.size());
        for (const auto& [name, obj] : table.items()) {
            id = name;
            inRecord = true;
            if (!obj.is_object()) TableLoadError::Throw("", "the record is not a JSON object");
            auto record = NewData();
            DASH_ASSERT(record != nullptr, "a keyed loader must create its record class");
            record->_id = name;
            record->Load(obj);
            // The raw pointer has to be taken before the move below empties record; it stays valid
            // as _dataTable grows, since only the unique_ptrs move.
            _byId.emplace(name, record.get());
            _dataTable.push_back(std::move(record));
        }
    } catch (TableLoadError& e) {
        // inRecord is still false for a fault in the table itself, which then names no record.
        if (inRecord) e.SetRecord(id);
        e.SetTable(jsonName);
        throw;
    }
}

}  // namespace game
