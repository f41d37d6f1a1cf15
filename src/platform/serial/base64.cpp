#include "platform/serial/base64.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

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

// Speed: one table lookup per pair of characters, both ways.

// Two characters as they lie in memory, first one in the low byte.
constexpr std::array<uint16_t, 4096> MakePairTable() {
    std::array<uint16_t, 4096> table{};
    for (size_t i = 0; i < 4096; ++i) {
        table[i] = static_cast<uint16_t>(static_cast<uint8_t>(kAlphabet[i >> 6]) |
                                         (static_cast<uint8_t>(kAlphabet[i & 63]) << 8));
    }
    return table;
}
constexpr auto kPairs = MakePairTable();
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Twelve bits for every pair of characters, indexed by the pair as it lies in memory (first
// character in the low byte); kInvalidPair marks a pair with a character outside the alphabet.
// 128 KB, built on first use rather than carried in the binary.
constexpr uint16_t kInvalidPair = 0xF000;

const std::array<uint16_t, 65536>& PairDecodeTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<uint16_t, 65536>>();
        for (size_t i = 0; i < 65536; ++i) {
            const uint8_t first = kDecode[i & 0xFF], second = kDecode[i >> 8];
            (*t)[i] = first == kInvalid || second == kInvalid
                          ? kInvalidPair
                          : static_cast<uint16_t>((first << 6) | second);
        }
        return t;
    }();
    return *table;
}

SerialError Bad(std::string message, size_t offset) {
    return SerialError{SerialErrorCode::BadBase64, std::move(message), offset};
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.resize((bytes.size() + 2) / 3 * 4);
    char* dst = out.data();
    const uint8_t* src = bytes.data();
    const uint8_t* const end = src + bytes.size();
    if constexpr (kLittleEndian) {
        // Four bytes loaded per three encoded, so stop one group short of the end.
        for (; end - src >= 4; src += 3, dst += 4) {
            uint32_t word;
            std::memcpy(&word, src, 4);
            const uint32_t v = __builtin_bswap32(word) >> 8;
            const uint32_t chars = kPairs[v >> 12] | (uint32_t{kPairs[v & 0xFFF]} << 16);
            std::memcpy(dst, &chars, 4);
        }
    }
    for (; end - src >= 3; src += 3, dst += 4) {
        const uint32_t v = (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
        for (int k = 0; k < 4; ++k) dst[k] = kAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    const auto rest = end - src;
    if (rest > 0) {
        uint32_t v = uint32_t{src[0]} << 16;
        if (rest == 2) v |= uint32_t{src[1]} << 8;
        dst[0] = kAlphabet[(v >> 18) & 63];
        dst[1] = kAlphabet[(v >> 12) & 63];
        dst[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        dst[3] = '=';
    }
    return out;
}

Result<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Bad(Concat("length ", text.size(), " is not a multiple of 4"), text.size());
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const auto invalidIn = [&](size_t group) {
        for (size_t i = 4 * group; i < 4 * group + 4; ++i) {
            if (kDecode[in[i]] != kInvalid) continue;
            return in[i] == '=' ? Bad("padding before the end", i)
                                : Bad(Concat("invalid character (code ", in[i], ")"), i);
        }
        return Bad("invalid character", 4 * group);
    };

    std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
    uint8_t* const bytes = out.data();
    const size_t fullGroups = text.size() / 4 - (padding ? 1 : 0);
    const auto& pairs = PairDecodeTable();
    size_t g = 0;
    if constexpr (kLittleEndian) {
        // Each group stored as four bytes (the fourth overwritten by the next group), so the
        // last full group takes the plain path below.
        for (; g + 1 < fullGroups; ++g) {
            uint32_t chars;
            std::memcpy(&chars, in + 4 * g, 4);
            const uint16_t high = pairs[chars & 0xFFFF], low = pairs[chars >> 16];
            if ((high | low) & kInvalidPair) return invalidIn(g);
            const uint32_t word = __builtin_bswap32((uint32_t{high} << 12) | low) >> 8;
            std::memcpy(bytes + 3 * g, &word, 4);
        }
    }
    for (; g < fullGroups; ++g) {
        const uint8_t* p = in + 4 * g;
        const uint16_t high = pairs[p[0] | (p[1] << 8)], low = pairs[p[2] | (p[3] << 8)];
        if ((high | low) & kInvalidPair) return invalidIn(g);
        const uint32_t v = (uint32_t{high} << 12) | low;
        uint8_t* dst = bytes + 3 * g;
        dst[0] = static_cast<uint8_t>(v >> 16);
        dst[1] = static_cast<uint8_t>(v >> 8);
        dst[2] = static_cast<uint8_t>(v);
    }
    if (padding == 0) return out;

    // The last group: 3 characters give 2 bytes, 2 give 1; the padded-out bits must be zero,
    // otherwise two different texts would decode to the same bytes.
    const size_t base = text.size() - 4;
    uint32_t acc = 0;
    for (size_t k = 0; k < 4 - padding; ++k) {
        const uint8_t v = kDecode[in[base + k]];
        if (v == kInvalid) return invalidIn(fullGroups);
        acc = (acc << 6) | v;
    }
    uint8_t* dst = bytes + 3 * fullGroups;
    if (padding == 1) {
        if (acc & 0x3) return Bad("non-zero bits under the padding", base + 2);
        dst[0] = static_cast<uint8_t>(acc >> 10);
        dst[1] = static_cast<uint8_t>(acc >> 2);
    } else {
        if (acc & 0xF) return Bad("non-zero bits under the padding", base + 1);
        dst[0] = static_cast<uint8_t>(acc >> 4);
    }
    return out;
}

}  // namespace platform::serial
