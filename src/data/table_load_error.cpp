/*
 * Builds the message of a load failure while the exception travels outward. Each setter fills its
 * part only while that part is empty and then recomposes the text, so what() just returns a stored
 * string.
 */
#include "data/table_load_error.h"

#include <utility>

namespace game {

TableLoadError::TableLoadError(std::string key, std::string reason)
    : key_(std::move(key)), reason_(std::move(reason)) {
    Compose();
}

void TableLoadError::SetTable(const std::string& table) {
    if (!table_.empty()) return;
    table_ = table;
    Compose();
}

void TableLoadError::SetRecord(const std::string& recordId) {
    if (!recordId_.empty()) return;
    recordId_ = recordId;
    Compose();
}

// Unknown parts are left out: key 'tracks' and reason "missing" alone give "data: key 'tracks':
// missing".
void TableLoadError::Compose() {
    message_ = "data: ";
    if (!table_.empty()) message_ += file() + ": ";
    std::string where;
    if (!recordId_.empty()) where += "record '" + recordId_ + "'";
    if (!key_.empty()) where += (where.empty() ? "" : ", ") + std::string("key '") + key_ + "'";
    if (!where.empty()) message_ += where + ": ";
    message_ += reason_;
}

}  // namespace game
