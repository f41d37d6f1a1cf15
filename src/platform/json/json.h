#pragma once
// The JSON reader of the data tables and the web answers: nlohmann's ordered_json, parsed with
// rules the table readers depend on.
//
// - Objects keep their members in file order. A member name that appears twice keeps its first
//   place and takes the last value.
// - Every number has exactly one kind, decided by how its literal is written:
//     Double  a literal with a fraction or an exponent ("100.0", "1e3"), even when integral;
//     Int32   an integral literal that fits in 32 bits ("100", "-7");
//     Int64   any other integral literal that fits in 64 bits ("5000000000").
//   An integral literal beyond the signed 64-bit range has no kind a reader could take without
//   losing digits, so it is a parse error (naming where it stands) rather than a silent double.
// - A parse error is a JsonError whose text names the line and column (or the member path for
//   out-of-range numbers). No input crashes the reader; nesting is capped at kMaxDepth levels so
//   that hostile input cannot exhaust the stack of code that walks the result.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

using JsonValue = nlohmann::ordered_json;

enum class JsonKind { Null, Boolean, Int32, Int64, Double, String, Array, Object };

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Json {
  public:
    static constexpr int kMaxDepth = 256;

    // Parses one whole document (leading UTF-8 byte-order mark allowed, nothing after it).
    static JsonValue Parse(std::string_view text);

    // True when no array or object of `text` is nested deeper than `maxDepth`, judged from the
    // bytes alone (brackets inside strings do not count) and without building anything: the
    // check for readers that parse with nlohmann directly, before they parse.
    static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth);

    static JsonKind KindOf(const JsonValue& value);
    // "Null", "Boolean", "Int32", "Int64", "Double", "String", "Array", "Object".
    static std::string_view KindName(JsonKind kind);

    // The value as a log line shows it: a string's own text without quotes, a number as written
    // back (a double keeps its point: 30.0), true/false, nothing for null, compact JSON for
    // arrays and objects.
    static std::string ValueText(const JsonValue& value);
};

}  // namespace platform
