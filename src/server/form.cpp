/*
 * Splits the text at '&' and each piece at its first '=', and only then decodes name and value, so
 * an encoded separator such as "%26" stays data. A failure in either decode, or in the checks on
 * the pair, discards the fields read so far.
 */
#include "server/form.h"

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist: "%41" has size 3, so 2 >= 3 is false and 4 * 16 + 1 gives
            // 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<FormFields> ParseForm(std::string_view text, size_t maxFields) {
    FormFields fields;
    if (text.empty()) return fields;
    size_t start = 0;
    // With `<=`, a trailing '&' yields one more, empty pair, so "a=1&" is refused.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        auto name = PercentDecode(pair.substr(0, eq));
        auto value = PercentDecode(pair.substr(eq + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        if (fields.size() >= maxFields) return std::nullopt;
        if (!fields.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
        start = end + 1;
    }
    return fields;
}

}  // namespace server
