#pragma once
// Strict reads of a record's values, and the list and colour texts.
//
// A strict read is a direct lookup: a missing key or a value of another kind is a load failure
// (TableLoadError naming the key). The kinds are exact: a strict 32-bit integer is an integral
// literal that fits in 32 bits, a strict double a literal with a fraction or an exponent
// (100.0, not 100), a strict boolean true or false, a strict string a string or null.
//
// Record text fields hold plain strings: where the table has null the field holds the empty text
// (nothing in the game tells the two apart; captions, which do, keep the null).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/math_types.h"

namespace game {

class TableRead {
  public:
    static int32_t Int32(const platform::JsonValue& obj, std::string_view key);
    static double Double(const platform::JsonValue& obj, std::string_view key);
    static bool Bool(const platform::JsonValue& obj, std::string_view key);
    // A string, or nullopt for null.
    static std::optional<std::string> String(const platform::JsonValue& obj, std::string_view key);

    // A list text: the key must hold a string (or null, an empty list) of comma-separated items,
    // parsed by CommonUtil::ConvertStrToList; an item that does not parse fails the load.
    static std::vector<int32_t> IntList(const platform::JsonValue& obj, std::string_view key);
    static std::vector<double> DoubleList(const platform::JsonValue& obj, std::string_view key);
    static std::vector<std::string> StringList(const platform::JsonValue& obj,
                                               std::string_view key);

    // A colour text ("FF000080": red, green, blue, alpha). Missing, null or empty is opaque
    // white; a value of another kind logs the invalid-cast line and is white too; a non-empty
    // text that is not eight hex digits fails the load.
    static platform::Color Color(const platform::JsonValue& obj, std::string_view key);

    // A lenient text (GetJsonString) with null flattened to the empty text.
    static std::string Text(const platform::JsonValue& obj, std::string_view key);
};

}  // namespace game
