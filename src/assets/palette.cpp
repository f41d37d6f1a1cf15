/*
 * Converts packed hex colours to float ones and picks kit, skin and hair colours from fixed
 * tables; nothing here keeps state, so equal input gives equal looks.
 */
#include "assets/palette.h"

#include <algorithm>
#include <array>

namespace assets {
namespace {

constexpr std::array<uint32_t, 12> kKits = {
    0xE8413A, 0x2F6FE0, 0xF2B632, 0x35B36B, 0x8E4FD6, 0xF07A2A,
    0x1FB5C2, 0xE24C8E, 0x6B8E23, 0x3F4B63, 0xC9D63A, 0x9B2D2D,
};
constexpr std::array<uint32_t, 5> kSkins = {0xF2CBA6, 0xE0AC85, 0xC68A62, 0x9C6644, 0x6E4630};
constexpr std::array<uint32_t, 6> kHairs = {0x2B1D14, 0x5A3A22, 0xC9962F,
                                            0x151515, 0x8A3B1E, 0xD8D2C4};

}  // namespace

glm::vec4 Palette::Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            1.0f};
}

glm::vec4 Palette::Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

glm::vec4 Palette::Shade(const glm::vec4& c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

glm::vec4 Palette::Kit(int index) {
    // The second modulo brings negative indices into range: -1 % 12 is -1, plus 12 gives 11, the
    // last kit.
    const int n = KitCount();
    return Hex(kKits[static_cast<size_t>(((index % n) + n) % n)]);
}

int Palette::KitCount() {
    return static_cast<int>(kKits.size());
}

glm::vec4 Palette::Skin(int index) {
    // The unsigned cast keeps the index in range, but negative values do not count back from the
    // end as in Kit: -1 gives entry 0.
    return Hex(kSkins[static_cast<size_t>(index) % kSkins.size()]);
}

glm::vec4 Palette::Hair(int index) {
    return Hex(kHairs[static_cast<size_t>(index) % kHairs.size()]);
}

uint32_t Palette::NameHash(std::string_view name) {
    // Unsigned overflow wraps, as the hash needs.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace assets
