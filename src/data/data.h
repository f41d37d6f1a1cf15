#pragma once
// Base of every table record. A record is filled once by its loader and read-only afterwards;
// the loader owns it and hands out const pointers that stay valid as long as the loader (the
// resource manager keeps its loaders for the whole run).

#include <cstdint>
#include <string>

#include "platform/json/json.h"

namespace game::Res {

class Data {
  public:
    virtual ~Data() = default;

    // Reads the record's keys from its JSON object. Overrides call the base first (it reads
    // "index", strictly) and then their own keys in table order; a fault throws TableLoadError.
    virtual void Load(const platform::JsonValue& obj);

    int32_t _resIdx = 0;  // the record's "index"
    std::string _id;      // the member name under which the record stands in the table
};

}  // namespace game::Res
