/*
 * Derives a complete FigureLook from a record's kind, name, table index and optional colours.
 * Make() settles the shirt first, because trim, shorts and some shoes are computed from it.
 * Separate bit ranges of the name's hash then choose skin, hair, build and headgear, so equal
 * hashes give equal choices there.
 */
#include "assets/figure_look.h"

#include <algorithm>

#include "assets/palette.h"

namespace assets {
namespace {

// A colour too pale to read as a kit (white is the tables' "no colour") gets a palette one.
bool Usable(const glm::vec4& c) {
    const float lo = std::min(c.r, std::min(c.g, c.b));
    const float hi = std::max(c.r, std::max(c.g, c.b));
    // White has spread 0 and maximum 1, so it fails; mid grey (0.5) passes as dark enough, and (1,
    // 0.95, 0.85) passes on its spread of 0.15.
    return hi - lo > 0.12f || hi < 0.8f;
}

}  // namespace

FigureLook FigureLook::Make(FigureKind kind, const std::string& name, int index,
                            std::optional<glm::vec4> primary, std::optional<glm::vec4> secondary) {
    const uint32_t h = Palette::NameHash(name);
    FigureLook look;
    look.name = name;
    look.kind = kind;
    // Trainers and racers start at different places in the palette so a trainer rarely wears
    // the runner's colour.
    const int offset = kind == FigureKind::Character ? 0 : kind == FigureKind::Trainer ? 5 : 2;
    // Index 3 gives kit 3 for a character, 8 for a trainer and 5 for a racer.
    const int kit = index + offset;
    // The record's alpha is dropped and set to 1.
    look.shirt =
        primary && Usable(*primary) ? glm::vec4(glm::vec3(*primary), 1) : Palette::Kit(kit);
    look.trim = secondary && Usable(*secondary) ? glm::vec4(glm::vec3(*secondary), 1)
                                                : Palette::Mix(look.shirt, glm::vec4(1), 0.65f);
    look.skin = Palette::Skin(static_cast<int>((h >> 3) % 5));
    look.hair = Palette::Hair(static_cast<int>((h >> 7) % 6));
    // The 4 must match the number of HairStyle values; a fifth style would not be picked until it
    // is raised.
    look.hairStyle = static_cast<HairStyle>((h >> 11) % 4);
    // Five steps from 0.95 to 1.05; remainder 2 gives 1.0. Bulk likewise takes four steps from
    // 0.94 to 1.06.
    look.height = 0.95f + 0.1f * static_cast<float>((h >> 14) % 5) / 4.0f;
    look.bulk = 0.94f + 0.12f * static_cast<float>((h >> 17) % 4) / 3.0f;
    switch (kind) {
        case FigureKind::Character:
            look.shorts = Palette::Shade(look.shirt, 0.45f);
            look.shoes = Palette::Mix(look.trim, glm::vec4(1), 0.3f);
            look.headgear = (h >> 20) % 3 == 0 ? Headgear::Headband : Headgear::None;
            break;
        case FigureKind::Trainer:
            look.longSleeves = true;
            look.longPants = true;
            look.shorts = Palette::Shade(look.shirt, 0.6f);
            look.shoes = Palette::Hex(0xF4F4F0);
            look.headgear = (h >> 20) % 2 == 0 ? Headgear::Cap : Headgear::Visor;
            break;
        case FigureKind::Racer:
            look.bib = true;
            look.shorts = Palette::Hex(0x23262E);
            look.shoes = Palette::Mix(look.shirt, Palette::Hex(0x202020), 0.4f);
            look.headgear = (h >> 20) % 2 == 0 ? Headgear::Headband : Headgear::None;
            break;
    }
    return look;
}

}  // namespace assets
