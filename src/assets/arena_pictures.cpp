/*
 * Draws one square picture per usable arena record and puts it in the sprite atlas under the
 * record's icon name. Register reads two JSON tables, follows each arena to the first track it
 * lists and turns that track's theme path into a ThemeLook. The look is stored in a texture
 * callback, and Paint turns it into pixels when that callback runs. Paint works from back to
 * front, taking its lower colours from GroundOf and its silhouettes from PictureSkyline. The
 * textures sit in a static map inside Register, so they outlast the parsed tables.
 */
#include "assets/arena_pictures.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "assets/shape_painter.h"
#include "platform/json/json.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/ui/sprite_atlas.h"

namespace assets {
namespace {

using glm::vec2;
using glm::vec4;
using Json = nlohmann::ordered_json;

// Paint runs the ground gradient from far at the horizon to near at the bottom edge; skyline
// colours the silhouettes.
struct Ground {
    vec4 near, far, skyline;
};

Ground GroundOf(Biome biome) {
    switch (biome) {
        case Biome::Meadow:
            return {ShapePainter::Hex(0x5DBB4A), ShapePainter::Hex(0x8FD46A),
                    ShapePainter::Hex(0x7FA7C9)};
        case Biome::Harbor:
            return {ShapePainter::Hex(0x2F7FBF), ShapePainter::Hex(0x5BA8DA),
                    ShapePainter::Hex(0x8A96A8)};
        case Biome::Canyon:
            return {ShapePainter::Hex(0xD9823B), ShapePainter::Hex(0xE9A45E),
                    ShapePainter::Hex(0xB85C38)};
        case Biome::Skyline:
            return {ShapePainter::Hex(0x505A6E), ShapePainter::Hex(0x6F7A90),
                    ShapePainter::Hex(0x3A4258)};
    }
    // Reached by a value that no case lists; without it the function would run off its end.
    return {vec4(0.4f, 0.7f, 0.3f, 1), vec4(0.5f, 0.8f, 0.4f, 1), vec4(0.5f, 0.6f, 0.8f, 1)};
}

// What stands on the horizon: hills, harbour cranes and roofs, mesas, towers.
ShapePainter::Shape PictureSkyline(Biome biome, float horizon) {
    using P = ShapePainter;
    // Horizontal positions are fixed pixels of a 128-wide picture, while heights hang from the
    // horizon. Since y grows downwards, horizon - 26 lies above it. The shapes reach a little
    // below the horizon on purpose of overlap: the ground is painted later and covers their feet.
    switch (biome) {
        case Biome::Meadow:
            return P::Union(
                {P::Ellipse({30, horizon + 6}, {46, 22}), P::Ellipse({96, horizon + 8}, {50, 26})});
        case Biome::Harbor:
            return P::Union({P::RoundRect({24, horizon - 8}, {12, 14}, 2),
                             P::RoundRect({50, horizon - 4}, {10, 10}, 2),
                             P::Capsule({86, horizon}, {86, horizon - 40}, 3),
                             P::Capsule({86, horizon - 38}, {108, horizon - 38}, 3)});
        case Biome::Canyon:
            return P::Union(
                {P::Polygon(
                     {{4, horizon + 4}, {14, horizon - 26}, {44, horizon - 26}, {54, horizon + 4}}),
                 P::Polygon({{70, horizon + 4},
                             {80, horizon - 16},
                             {112, horizon - 16},
                             {124, horizon + 4}})});
        case Biome::Skyline:
            return P::Union({P::RoundRect({22, horizon - 20}, {10, 24}, 1),
                             P::RoundRect({44, horizon - 32}, {9, 36}, 1),
                             P::RoundRect({70, horizon - 14}, {12, 18}, 1),
                             P::RoundRect({96, horizon - 26}, {10, 30}, 1)});
    }
    // A radius of zero in the corner, which the rounded frame cuts away in Paint, so an unlisted
    // biome gets no silhouette.
    return P::Circle({0, 0}, 0);
}

// Empty pieces are dropped but spaces are kept: "a,,b," gives "a" and "b", while "a, b" gives "a"
// and " b".
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

// Returns a pointer into root, valid only while root lives, or null when the key is missing or
// does not hold an object.
const Json* PictureRecords(const Json& root, const char* table) {
    auto it = root.find(table);
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

// A missing key and a value of another type both give an empty string, which Register treats as
// absent.
std::string PictureText(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

platform::render::Image ArenaPictures::Paint(const ThemeLook& look) {
    const float s = kSize;
    // 128 * 0.58 = 74.24, so the sky takes a little more than the upper half.
    const float horizon = s * 0.58f;
    const Ground ground = GroundOf(look.biome);
    ShapePainter p(kSize, kSize);
    // Half sizes of 61 around the centre 64 leave a margin of 3 pixels. The layers below are
    // intersected with this shape, so none of them spills past the rounded corners.
    const auto frame = ShapePainter::RoundRect({s / 2, s / 2}, {s / 2 - 3, s / 2 - 3}, 18);
    p.Fill(frame, ShapePainter::VerticalGradient(look.air.skyTop, look.air.skyHorizon, 6, horizon));
    // The sun comes before the skyline, so hills and towers can stand in front of it.
    p.Fill(ShapePainter::Intersect(frame, ShapePainter::Circle({s * 0.72f, horizon - 30}, 13)),
           look.air.sun);
    p.Fill(ShapePainter::Intersect(frame, PictureSkyline(look.biome, horizon)), ground.skyline);
    // The extra 2 in both centre and half height keeps the top edge exactly on the horizon and
    // pushes the bottom past the picture: 103.12 - 28.88 = 74.24 and 103.12 + 28.88 = 132.
    p.Fill(ShapePainter::Intersect(frame, ShapePainter::RoundRect({s / 2, (horizon + s) / 2 + 2},
                                                                  {s, (s - horizon) / 2 + 2}, 0)),
           ShapePainter::VerticalGradient(ground.far, ground.near, horizon, s));
    // The track running into the distance.
    p.Fill(ShapePainter::Intersect(
               frame,
               ShapePainter::Polygon(
                   {{s * 0.47f, horizon}, {s * 0.53f, horizon}, {s * 0.78f, s}, {s * 0.22f, s}})),
           ShapePainter::Hex(0xE8D3A2));
    // Last, so that the rim lies over sky, ground and track alike.
    p.InnerRim(frame, 4, vec4(1, 1, 1, 0.85f));
    return p.Take();
}

void ArenaPictures::Register() {
    const auto arenaText = platform::Resources::LoadText("Json/arena");
    const auto trackText = platform::Resources::LoadText("Json/track");
    if (!arenaText || !trackText) return;
    // Nesting is capped before nlohmann builds (and later tears down, recursively) the tree.
    const auto parse = [](const std::string& text) {
        // Parsing runs without exceptions: malformed text yields a discarded value, the same
        // result as text nested too deeply, and one check below handles both.
        return platform::Json::WithinDepth(text) ? Json::parse(text, nullptr, false)
                                                 : Json(Json::value_t::discarded);
    };
    const Json arenas = parse(*arenaText);
    const Json tracks = parse(*trackText);
    const Json* arenaRecords = arenas.is_discarded() ? nullptr : PictureRecords(arenas, "arena");
    const Json* trackRecords = tracks.is_discarded() ? nullptr : PictureRecords(tracks, "track");
    if (!arenaRecords || !trackRecords) return;

    // Made once per process and icon name, painted when first drawn; registering again puts the
    // same textures back.
    static std::map<std::string, std::shared_ptr<const platform::render::Texture>> painted;
    int position = 0;
    for (const auto& [id, record] : arenaRecords->items()) {
        // Counted before any record is skipped, so the index stays the record's place in the
        // table: if the second record is unusable, the third still gets 2.
        const int index = position++;
        if (!record.is_object()) continue;
        const std::string icon = PictureText(record, "iconName");
        const std::vector<std::string> trackIds = Split(PictureText(record, "tracks"));
        if (icon.empty() || trackIds.empty()) continue;
        auto track = trackRecords->find(trackIds.front());
        if (track == trackRecords->end() || !track->is_object()) continue;
        const std::string themePath = PictureText(*track, "themePath");
        if (themePath.empty()) continue;
        // Creates an empty entry for a new icon name. When two arenas share a name, the first
        // one's picture serves both.
        auto& tex = painted[icon];
        // The look is computed now and captured by value, because the JSON it comes from is gone
        // by the time the callback may run.
        if (!tex)
            tex = std::make_shared<const platform::render::Texture>(
                kSize, kSize,
                [look = ThemeLook::ForPath(themePath, false, index)] { return Paint(look); });
        platform::ui::SpriteAtlas::Register(icon, tex);
    }
}

}  // namespace assets
