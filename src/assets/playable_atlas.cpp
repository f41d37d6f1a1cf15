/*
 * Paints a round 64 by 64 badge in memory for the characters that have an icon name, then wraps it
 * as a texture inside a sprite named by that icon. Badges builds the list on the first call and
 * returns the same one afterwards, while the painting tests pixel centres against discs and
 * converts the float colours to bytes last.
 */
#include "assets/playable_atlas.h"

#include <algorithm>
#include <cmath>

#include "assets/figure_look.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace assets {
namespace {

using platform::render::Image;

glm::u8vec4 Byte(const glm::vec4& c) {
    auto b = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Coverage of a disc at pixel (x, y), a little soft at the rim.
float Disc(float x, float y, float cx, float cy, float r) {
    // The edge fades over one pixel centred on the radius: for r = 31, a distance of 30.5 gives 1,
    // 31 gives 0.5 and 31.5 gives 0.
    return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
}

Image Badge(const FigureLook& look) {
    constexpr int kSize = 64;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float rim = Disc(px, py, 32, 32, 31);
            if (rim <= 0) continue;
            glm::vec4 c = Disc(px, py, 32, 32, 27) > 0.5f ? look.shirt : look.trim;
            // Head and shoulders, in the character's skin and trim.
            const float head = Disc(px, py, 32, 24, 9);
            const float body = Disc(px, py, 32, 54, 17) * (py > 38 ? 1.0f : 0.0f);
            if (body > 0.5f) c = look.trim;
            if (head > 0.5f) c = look.skin;
            // Alpha comes from the outer disc alone, so the rim is soft while the shapes inside
            // keep hard edges.
            c.a = rim;
            img.Set(x, y, Byte(c));
        }
    }
    return img;
}

}  // namespace

const std::vector<PlayableAtlas::Entry>& PlayableAtlas::Badges(const TablePaths& tables) {
    // The tables of the first call fix the list; later calls ignore theirs.
    static std::vector<Entry> entries = [&] {
        std::vector<Entry> out;
        for (const ModelPath& m : tables.characters) {
            if (m.iconName.empty()) continue;
            // Of characters sharing an icon name, the first one supplies the badge.
            if (std::any_of(out.begin(), out.end(),
                            [&](const Entry& e) { return e.name == m.iconName; }))
                continue;
            const FigureLook look =
                FigureLook::Make(FigureKind::Character, m.name(), m.index, m.color, m.color2);
            auto texture = std::make_shared<const platform::render::Texture>(Badge(look));
            out.push_back({m.iconName, std::make_shared<const platform::render::Sprite>(
                                           platform::render::SpriteDef{.name = m.iconName,
                                                                       .texture = texture})});
        }
        return out;
    }();
    return entries;
}

}  // namespace assets
