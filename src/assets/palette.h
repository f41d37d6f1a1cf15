#pragma once
// Colour helpers for authored content: hex colours, mixing and shading, and the palette that
// tells figures without a colour of their own apart.

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace assets {

class Palette {
  public:
    // 0xRRGGBB, opaque.
    static glm::vec4 Hex(uint32_t rgb);
    static glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);
    // Multiplies the colour channels (alpha kept): < 1 darker, > 1 lighter (clamped).
    static glm::vec4 Shade(const glm::vec4& c, float factor);

    // Strong, well separated shirt colours; index wraps around.
    static glm::vec4 Kit(int index);
    static int KitCount();
    static glm::vec4 Skin(int index);
    static glm::vec4 Hair(int index);

    // A stable hash of a name (FNV-1a), for picking looks that stay the same between runs.
    static uint32_t NameHash(std::string_view name);
};

}  // namespace assets
