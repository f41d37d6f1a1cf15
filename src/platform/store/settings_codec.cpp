/*
 * Turns the store's map of typed values into JSON text and back. Each value is wrapped in a
 * one-member object whose name gives its type, so an int32_t, a float and a string come back as
 * what they were. Decoding goes from cheap to specific: empty text, nesting depth, JSON syntax,
 * version, then every value, stopping at the first fault with a reason. Nothing here touches files
 * or keeps state; the store checks texts on the way in and decides what a refused file leads to.
 */
#include "platform/store/settings_codec.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json/json.h"
#include "platform/text/log_text.h"

namespace platform {
using Doc = nlohmann::json;

// Keys and reasons come from files: escaped as every outside text in a log line is.
std::string SettingsCodec::Shown(std::string_view key) {
    return LogText::Escape(key, 40);
}

std::string SettingsCodec::Clipped(std::string_view text, size_t max) {
    return LogText::Line(text, max);
}

bool SettingsCodec::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        uint32_t cp = 0;
        // ASCII needs no further bytes; the lead bytes below give the length in their high bits
        // and the first bits of the code point in the rest.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead before it (0x80 to 0xBF), or 0xF8 and above.
            return false;
        }
        // Must come before the loop below, which reads up to text[i + len - 1].
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. C0 AF decodes to 0x2F,
        // below 0x80, so this overlong form is refused; surrogates are refused too.
        static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

std::string SettingsCodec::Encode(const Values& values) {
    // Ordered so "version" comes first; the map already yields the keys sorted.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) body[key] = {{"i", *i}};
        // Widening to double is exact, so Decode narrows back to the same float. The value must be
        // finite: dump() writes NaN and infinity as null, which Decode refuses.
        if (const auto* f = std::get_if<float>(&value))
            body[key] = {{"f", static_cast<double>(*f)}};
        if (const auto* s = std::get_if<std::string>(&value)) body[key] = {{"s", *s}};
    }
    nlohmann::ordered_json root = {{"version", 1}, {"values", std::move(body)}};
    // Keys and texts were checked on the way in; "replace" only keeps dump() from ever throwing.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool SettingsCodec::Decode(std::string_view text, Values& out, std::string& why) {
    out.clear();
    if (text.empty()) {
        why = "the file is empty";
        return false;
    }
    // The file is three levels deep; a file of brackets would cost memory by the gigabyte.
    constexpr int kMaxDepth = 16;
    if (!platform::Json::WithinDepth(text, kMaxDepth)) {
        why = fmt::format("nested deeper than {} levels", kMaxDepth);
        return false;
    }
    Doc root;
    try {
        root = Doc::parse(text.begin(), text.end());
    } catch (const Doc::exception& e) {
        // Not only parse_error: a number too large for a double ("2e3111") is out_of_range.
        std::string_view what = e.what();
        // Drops the library's leading "[json.exception...] " tag from the reason.
        if (auto cut = what.find("] "); cut != std::string_view::npos) what.remove_prefix(cut + 2);
        why = fmt::format("not valid JSON ({})", what);
        return false;
    }
    if (!root.is_object()) {
        why = "the top level is not an object";
        return false;
    }
    auto version = root.find("version");
    // The number must be written as an integer: 1.0 is refused like a missing version.
    if (version == root.end() || !version->is_number_integer() || *version != 1) {
        why = "no supported \"version\" (1 expected)";
        return false;
    }
    auto body = root.find("values");
    if (body == root.end() || !body->is_object()) {
        why = "no \"values\" object";
        return false;
    }
    // One bad entry refuses the whole text, though entries before it are already in `out`.
    for (const auto& [key, entry] : body->items()) {
        if (!entry.is_object() || entry.size() != 1) {
            why = fmt::format("value \"{}\" is not an object with one member", Shown(key));
            return false;
        }
        const auto member = entry.begin();
        const std::string& kind = member.key();
        const Doc& v = member.value();
        // The parser stores non-negative integers as unsigned and negative ones as signed, hence
        // two branches. Comparing before the cast refuses 2147483648 instead of letting it wrap.
        if (kind == "i" && v.is_number_unsigned() &&
            v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}) {
            out.emplace(key, static_cast<int32_t>(v.get<uint64_t>()));
        } else if (kind == "i" && v.is_number_integer() && !v.is_number_unsigned() &&
                   v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            out.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
        } else if (kind == "f" && v.is_number() &&
                   std::isfinite(static_cast<float>(v.get<double>()))) {
            out.emplace(key, static_cast<float>(v.get<double>()));
        } else if (kind == "s" && v.is_string()) {
            out.emplace(key, v.get<std::string>());
        } else {
            why = fmt::format("value \"{}\" has a wrong kind or is out of range (\"{}\": {})",
                              Shown(key), Shown(kind), v.type_name());
            return false;
        }
    }
    return true;
}

}  // namespace platform
