#include "platform/text/log_text.h"

#include <cstdint>

namespace platform {
namespace {

// Length of the well-formed UTF-8 character of two or more bytes at `s`, or 0 (a lone ASCII
// byte, a malformed, overlong or surrogate sequence, or one cut short by the end of the input).
size_t Utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const auto cont = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const uint8_t c = b(0);
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) > 0x9F) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(1) > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

std::string LogText::Escape(std::string_view bytes, size_t maxChars) {
    return EscapeBytes(bytes, maxChars, true);
}

std::string LogText::Line(std::string_view text, size_t maxChars) {
    return EscapeBytes(text, maxChars, false);
}

std::string LogText::EscapeBytes(std::string_view bytes, size_t maxChars, bool escapeBackslash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t chars = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        char piece[8];
        size_t pieceLen = 0;
        size_t used = 1;
        const size_t utf8 = c >= 0x80 ? Utf8Length(bytes.substr(i)) : 0;
        // U+0080..U+009F (C2 80..C2 9F) are the C1 controls, which some terminals obey.
        const bool c1 = utf8 == 2 && c == 0xC2 && static_cast<uint8_t>(bytes[i + 1]) < 0xA0;
        if (utf8 && !c1) {
            used = utf8;
            for (size_t k = 0; k < utf8; ++k) piece[pieceLen++] = bytes[i + k];
        } else if (c == '\\' && escapeBackslash) {
            piece[pieceLen++] = '\\';
            piece[pieceLen++] = '\\';
        } else if (c >= 0x20 && c < 0x7F) {
            piece[pieceLen++] = static_cast<char>(c);
        } else if (c == '\n' || c == '\t' || c == '\r') {
            piece[pieceLen++] = '\\';
            piece[pieceLen++] = c == '\n' ? 'n' : c == '\t' ? 't' : 'r';
        } else {
            piece[pieceLen++] = '\\';
            piece[pieceLen++] = 'x';
            piece[pieceLen++] = kHex[c >> 4];
            piece[pieceLen++] = kHex[c & 15];
        }
        // Characters are counted as the reader sees them: one for a UTF-8 character.
        const size_t width = utf8 && !c1 ? 1 : pieceLen;
        if (chars + width > maxChars) break;
        chars += width;
        out.append(piece, pieceLen);
        i += used;
    }
    if (i < bytes.size()) out += "… (" + std::to_string(bytes.size()) + " bytes in all)";
    return out;
}

}  // namespace platform
