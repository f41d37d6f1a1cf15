/*
 * Reads one key of a JSON record as a typed value, or ends the load with a TableLoadError naming
 * that key. The strict scalar readers look the key up, compare its kind exactly and only then
 * extract the value. The list readers share ParseList, which fetches the text and passes it to
 * CommonUtil. Color and Text use the lenient lookup instead, so a missing key is no fault for
 * them.
 */
#include "data/table_read.h"

#include "data/extension_methos.h"
#include "data/table_load_error.h"
#include "util/common_util.h"
#include "util/parse_error.h"

namespace game {
namespace {

using platform::Json;
using platform::JsonKind;
using platform::JsonValue;

// A key that is present with null passes here; whether null is a value or a fault is left to the
// caller.
const JsonValue& Require(const JsonValue& obj, std::string_view key) {
    const JsonValue* v = ExtensionMethos::Find(obj, key);
    if (!v) TableLoadError::Throw(std::string(key), "missing");
    return *v;
}

[[noreturn]] void WrongKind(std::string_view key, std::string_view expected, const JsonValue& v) {
    std::string found(Json::KindName(Json::KindOf(v)));
    // Null is described by its kind alone; other values are quoted too, so that the message shows
    // what to look for in the table.
    if (!v.is_null()) found += " " + Json::ValueText(v);
    TableLoadError::Throw(std::string(key),
                          "expected " + std::string(expected) + ", found " + found);
}

const JsonValue& RequireKind(const JsonValue& obj, std::string_view key, JsonKind kind,
                             std::string_view expected) {
    const JsonValue& v = Require(obj, key);
    if (Json::KindOf(v) != kind) WrongKind(key, expected, v);
    return v;
}

// The list text of a key: a string, or null for an empty list.
std::string ListText(const JsonValue& obj, std::string_view key) {
    const JsonValue& v = Require(obj, key);
    // Null must be tested before the string check, which would otherwise report it as a wrong
    // kind.
    if (v.is_null()) return {};
    if (!v.is_string()) WrongKind(key, "a list text (string)", v);
    return v.get<std::string>();
}

template <typename T>
std::vector<T> ParseList(const JsonValue& obj, std::string_view key) {
    const std::string text = ListText(obj, key);
    // ListText stays outside the try because its faults are already TableLoadErrors; only the
    // parser's ParseError needs the key added.
    try {
        return CommonUtil::ConvertStrToList<T>(text);
    } catch (const ParseError& e) {
        TableLoadError::Throw(std::string(key), e.what());
    }
}

}  // namespace

int32_t TableRead::Int32(const JsonValue& obj, std::string_view key) {
    // The kind check has already limited the value to 32 bits, so narrowing from int64_t loses
    // nothing.
    return static_cast<int32_t>(
        RequireKind(obj, key, JsonKind::Int32, "a 32-bit integer").get<int64_t>());
}

double TableRead::Double(const JsonValue& obj, std::string_view key) {
    return RequireKind(obj, key, JsonKind::Double, "a double literal (with a point)").get<double>();
}

bool TableRead::Bool(const JsonValue& obj, std::string_view key) {
    return RequireKind(obj, key, JsonKind::Boolean, "true or false").get<bool>();
}

std::optional<std::string> TableRead::String(const JsonValue& obj, std::string_view key) {
    const JsonValue& v = Require(obj, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) WrongKind(key, "a string", v);
    return v.get<std::string>();
}

std::vector<int32_t> TableRead::IntList(const JsonValue& obj, std::string_view key) {
    return ParseList<int32_t>(obj, key);
}

std::vector<double> TableRead::DoubleList(const JsonValue& obj, std::string_view key) {
    return ParseList<double>(obj, key);
}

std::vector<std::string> TableRead::StringList(const JsonValue& obj, std::string_view key) {
    return ParseList<std::string>(obj, key);
}

platform::Color TableRead::Color(const JsonValue& obj, std::string_view key) {
    const std::string text = Text(obj, key);
    try {
        // A missing or null key arrives as the empty text, so the opaque white default comes out
        // of the converter, not from a branch here.
        const auto c = CommonUtil::ConvertHexToColor(text);
        return platform::Color{c.r, c.g, c.b, c.a};
    } catch (const ParseError& e) {
        TableLoadError::Throw(std::string(key), e.what());
    }
}

std::string TableRead::Text(const JsonValue& obj, std::string_view key) {
    return ExtensionMethos::GetJsonString(obj, key).value_or(std::string());
}

}  // namespace game
