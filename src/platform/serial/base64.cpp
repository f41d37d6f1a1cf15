#include "platform/serial/base64.h"

#include <array>

namespace platform::serial {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

SerialError Bad(std::string message, size_t offset) {
    return SerialError{SerialErrorCode::BadBase64, std::move(message), offset};
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.resize((bytes.size() + 2) / 3 * 4);
    char* dst = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = kAlphabet[(v >> 6) & 63];
        *dst++ = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *dst++ = '=';
    }
    return out;
}

Result<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Bad(Concat("length ", text.size(), " is not a multiple of 4"),
                   text.size());
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 - padding);
    const size_t dataChars = text.size() - padding;
    uint32_t acc = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const uint8_t v = kDecode[static_cast<uint8_t>(text[i])];
        if (v == kInvalid) {
            const auto c = static_cast<unsigned char>(text[i]);
            return Bad(c == '=' ? std::string("padding before the end")
                                : Concat("invalid character (code ", c, ")"),
                       i);
        }
        acc = (acc << 6) | v;
        if (i % 4 == 3) {
            out.push_back(static_cast<uint8_t>(acc >> 16));
            out.push_back(static_cast<uint8_t>(acc >> 8));
            out.push_back(static_cast<uint8_t>(acc));
            acc = 0;
        }
    }
    // The last group: 3 characters give 2 bytes, 2 give 1; the padded-out bits must be zero,
    // otherwise two different texts would decode to the same bytes.
    if (padding == 1) {
        if (acc & 0x3) return Bad("non-zero bits under the padding", dataChars - 1);
        out.push_back(static_cast<uint8_t>(acc >> 10));
        out.push_back(static_cast<uint8_t>(acc >> 2));
    } else if (padding == 2) {
        if (acc & 0xF) return Bad("non-zero bits under the padding", dataChars - 1);
        out.push_back(static_cast<uint8_t>(acc >> 4));
    }
    return out;
}

}  // namespace platform::serial
