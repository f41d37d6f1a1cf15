#pragma once
// What the caption and image-path tables share: one value per id of the table named after the
// current language ("<kind>-kr" for Korean, "<kind>-en" for every other language), in file
// order, with a lookup by id.
//
// Load reads the new table completely before replacing the old one: a broken table leaves the
// previous values in place and throws TableLoadError naming the table and the id.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/contents_util.h"
#include "core/game_types.h"
#include "data/table_load_error.h"
#include "data/text_hash.h"
#include "platform/json/json.h"

namespace game {

template <class V>
class LanguageTable {
  public:
    // The value of one member; throws TableLoadError (with the id) for a value of the wrong kind.
    using Reader = V (*)(const std::string& id, const platform::JsonValue& value);

    static std::string TableName(std::string_view kind, LangType language) {
        return std::string(kind) + "-" + ContentsUtil::GetLangString(language);
    }

    void Load(const std::string& name, const platform::JsonValue& table, Reader read) {
        std::vector<std::pair<std::string, V>> entries;
        std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byId;
        try {
            if (!table.is_object()) TableLoadError::Throw("", "the table is not a JSON object");
            entries.reserve(table.size());
            for (const auto& [id, value] : table.items()) {
                entries.emplace_back(id, read(id, value));
                byId.emplace(id, entries.size() - 1);
            }
        } catch (TableLoadError& e) {
            e.SetTable(name);
            throw;
        }
        _tableName = name;
        _entries = std::move(entries);
        _byId = std::move(byId);
    }

    // The value of the id, or null when the table has no such id.
    const V* Find(std::string_view id) const {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : &_entries[it->second].second;
    }
    const std::vector<std::pair<std::string, V>>& entries() const { return _entries; }
    const std::string& tableName() const { return _tableName; }

  private:
    std::string _tableName;
    std::vector<std::pair<std::string, V>> _entries;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> _byId;
};

}  // namespace game
