/*
 * Turns JSON text into an ordered JsonValue and answers questions about the result. Json::Parse
 * hands nlohmann's SAX parser a DomBuilder, whose callbacks place each value into the container on
 * top of a stack of open frames, so nesting in the text becomes pushes and pops. A callback that
 * returns false stops the parser, and Parse throws the first recorded message as a JsonError.
 * KindOf, KindName and ValueText work on a finished value, while WithinDepth scans raw text and
 * needs no parse.
 */
#include "platform/json/json.h"

#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Builds the document from parser events. nlohmann's own DOM builder cannot tell "1e20" from
// "100000000000000000000" (both arrive as doubles) and reports every positive integer as
// unsigned; this one sees the literal text and keeps integers signed.
class DomBuilder {
  public:
    using number_integer_t = JsonValue::number_integer_t;
    using number_unsigned_t = JsonValue::number_unsigned_t;
    using number_float_t = JsonValue::number_float_t;
    using string_t = JsonValue::string_t;
    using binary_t = JsonValue::binary_t;

    JsonValue root;
    std::string error;

    bool null() { return Put(JsonValue(nullptr)); }
    bool boolean(bool v) { return Put(JsonValue(v)); }
    bool number_integer(number_integer_t v) { return Put(JsonValue(v)); }
    // Stores a positive integer as signed, so readers meet one integer type. The largest accepted
    // value is 9223372036854775807; one more still fits the parser's unsigned type but is refused
    // here, since the cast would turn it negative.
    bool number_unsigned(number_unsigned_t v) {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return OutOfRange(std::to_string(v));
        return Put(JsonValue(static_cast<number_integer_t>(v)));
    }
    // The parser falls back to a double when an integer literal fits neither 64-bit type. A
    // literal with no point or exponent is therefore an overflowed integer and is refused:
    // "100000000000000000000" fails, "1e20" passes as a Double.
    bool number_float(number_float_t v, const string_t& literal) {
        if (literal.find_first_of(".eE") == string_t::npos) return OutOfRange(literal);
        return Put(JsonValue(v));
    }
    bool string(string_t& v) { return Put(JsonValue(std::move(v))); }
    bool binary(binary_t&) { return Fail("json: binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(JsonValue::object()); }
    // The name waits in the frame of the open object until its value arrives, when Place or Path
    // reads it. The parser sends a key only inside an object, so the stack is not empty here.
    bool key(string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::array()); }
    bool end_array() { return Close(); }

    // Also receives errors other than syntax ones, such as a double literal too large to
    // represent, which is why the tag check matches just the common "[json.exception." prefix.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) {
        std::string text = ex.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest names line and column.
        if (auto close = text.find("] ");
            text.rfind("[json.exception.", 0) == 0 && close != text.npos)
            text.erase(0, close + 2);
        return Fail("json: " + text);
    }

  private:
    struct Frame {
        JsonValue* container;
        std::string key;  // the member being read, for objects
    };
    std::vector<Frame> stack_;
    bool hasRoot_ = false;

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // Builds the path of the value about to be placed. An array contributes its current size,
    // which is the index the next element will get: in {"a":[1,99999999999999999999]} the bad
    // number is reported at /a/1.
    std::string Path() const {
        std::string path;
        for (const auto& f : stack_) {
            path += '/';
            path += f.container->is_object() ? f.key : std::to_string(f.container->size());
        }
        return path.empty() ? "/" : path;
    }

    bool OutOfRange(const std::string& literal) {
        return Fail("json: integer " + literal + " at " + Path() + " does not fit in 64 bits");
    }

    // Places a finished value and returns where it now lives.
    JsonValue* Place(JsonValue&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            hasRoot_ = true;
            return &root;
        }
        auto& f = stack_.back();
        if (f.container->is_array()) {
            f.container->push_back(std::move(v));
            return &f.container->back();
        }
        // operator[] finds an existing member or appends a new one, so a repeated name overwrites
        // the value in its first position.
        auto& slot = (*f.container)[f.key];
        slot = std::move(v);
        return &slot;
    }

    bool Put(JsonValue&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(JsonValue&& empty) {
        // The check runs before the push, so 256 open containers are accepted and the 257th is
        // refused.
        if (static_cast<int>(stack_.size()) >= Json::kMaxDepth)
            return Fail("json: nesting deeper than " + std::to_string(Json::kMaxDepth) +
                        " levels at " + Path());
        // The frame points into the parent container. That address holds while the frame is
        // open: a parent is never appended to (which could move its children) until its
        // innermost open child is closed.
        stack_.push_back(Frame{Place(std::move(empty)), {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }
};

}  // namespace

// Tracks only strings and brackets, so it checks neither that brackets match nor that the text is
// JSON. With maxDepth 1, "[[1]]" stops at the second bracket, when depth reaches 2.
bool Json::WithinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. A backslash as the last
            // byte moves i past the end, and the loop condition still stops.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

JsonValue Json::Parse(std::string_view text) {
    DomBuilder builder;
    const bool ok = JsonValue::sax_parse(text.begin(), text.end(), &builder,
                                         JsonValue::input_format_t::json, /*strict=*/true);
    if (!ok) {
        if (builder.error.empty()) builder.error = "json: malformed document";
        throw JsonError(builder.error);
    }
    return std::move(builder.root);
}

JsonKind Json::KindOf(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::null:
        case JsonValue::value_t::discarded:
            return JsonKind::Null;
        case JsonValue::value_t::boolean:
            return JsonKind::Boolean;
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned: {
            // Values built by code rather than parsed may be unsigned; classify by value.
            if (value.is_number_unsigned()) {
                // Compared while unsigned, since a value above the signed 64-bit range would turn
                // negative if read as int64_t. 2147483647 is Int32 and 2147483648 is Int64.
                const auto u = value.get<uint64_t>();
                return u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           ? JsonKind::Int32
                           : JsonKind::Int64;
            }
            const auto i = value.get<int64_t>();
            return i >= std::numeric_limits<int32_t>::min() &&
                           i <= std::numeric_limits<int32_t>::max()
                       ? JsonKind::Int32
                       : JsonKind::Int64;
        }
        case JsonValue::value_t::number_float:
            return JsonKind::Double;
        case JsonValue::value_t::string:
            return JsonKind::String;
        case JsonValue::value_t::array:
        case JsonValue::value_t::binary:
            return JsonKind::Array;
        case JsonValue::value_t::object:
            return JsonKind::Object;
    }
    return JsonKind::Null;
}

std::string_view Json::KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null:
            return "Null";
        case JsonKind::Boolean:
            return "Boolean";
        case JsonKind::Int32:
            return "Int32";
        case JsonKind::Int64:
            return "Int64";
        case JsonKind::Double:
            return "Double";
        case JsonKind::String:
            return "String";
        case JsonKind::Array:
            return "Array";
        case JsonKind::Object:
            return "Object";
    }
    return "Null";
}

std::string Json::ValueText(const JsonValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // Replace rather than throw on odd bytes: a log line must never fail.
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace platform
