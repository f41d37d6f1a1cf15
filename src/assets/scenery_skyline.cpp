// Skyline: an avenue between towers, sidewalks with lamps, planters and benches, signs that light
// up after dark; its race crosses a long cable bridge over the bay.

#include <string>

#include "assets/distant_view.h"
#include "assets/palette.h"
#include "assets/scenery.h"

namespace assets {
namespace {

using glm::vec3;
using glm::vec4;

const vec4 kAsphalt = Palette::Hex(0x4A4D55), kWalk = Palette::Hex(0xB8B6B0),
           kWalkAlt = Palette::Hex(0xC2C0BA);
const vec4 kLot = Palette::Hex(0x7C8076), kLotAlt = Palette::Hex(0x858A7E),
           kSkylineKerb = Palette::Hex(0xD8D6CF);
const vec4 kLine = Palette::Hex(0xF2C94C), kEdge = Palette::Hex(0xEDEDED);
const vec4 kSkylineWater = Palette::Hex(0x2A5F8F), kSkylineWaterAlt = Palette::Hex(0x336A9A);
const vec4 kWalls[] = {Palette::Hex(0xC9B8A0), Palette::Hex(0x9AA6B8), Palette::Hex(0xB88E78),
                       Palette::Hex(0x8E9AA0), Palette::Hex(0xD4CCBE), Palette::Hex(0x7E8896)};

// Builds the street's cross-section. Lot, sidewalk, kerb and asphalt meet at 5.2, 2.5 and 2.3, so
// an edge has to be changed in both neighbours. The painted lines are separate bands on top.
std::vector<Band> AvenueBands() {
    std::vector<Band> b;
    Scenery::AddPair(b, {.x0 = 5.2f,
                         .x1 = 26,
                         .color = kLot,
                         .layer = 0,
                         .jitter = 0.05f,
                         .cells = 4,
                         .altColor = kLotAlt});
    Scenery::AddPair(b, {.x0 = 2.5f,
                         .x1 = 5.2f,
                         .color = kWalk,
                         .layer = 1,
                         .jitter = 0.03f,
                         .cells = 8,
                         .altColor = kWalkAlt});
    Scenery::AddPair(b, {.x0 = 2.3f, .x1 = 2.5f, .color = kSkylineKerb, .layer = 1});
    b.push_back({.x0 = -2.3f, .x1 = 2.3f, .color = kAsphalt, .layer = 1, .jitter = 0.02f});
    // The lines lie within the asphalt, on layer 2 and 0.01 up, so that they don't share its plane
    // and flicker.
    b.push_back({.x0 = -0.06f, .x1 = 0.06f, .color = kLine, .layer = 2, .dash = 1.5f, .y = 0.01f});
    Scenery::AddPair(b, {.x0 = 2.05f, .x1 = 2.15f, .color = kEdge, .layer = 2, .y = 0.01f});
    return b;
}

// Sets length, bend and points from one flag and adds the bands; the layout is missing until the
// caller assigns it.
PieceRecipe Avenue(const std::string& name, bool bend) {
    PieceRecipe s;
    s.name = name;
    s.length = bend ? Scenery::kBendLength : Scenery::kPieceLength;
    s.bend = bend ? Scenery::kBend : 0;
    s.points = bend ? 7 : 3;
    s.bands = AvenueBands();
    return s;
}

// A row of towers along one side, `from` metres out from the road.
void Block(PieceLayout& l, Scatter& r, float side, float from, float length, const vec4& window,
           bool lit) {
    // z is the near end of the next tower's footprint along the road. Traced for a length of 12: a
    // depth of 4 fills 0.4 to 4.4, a gap of 0.8 moves z to 5.2, a depth of 5 ends at 10.2, and a
    // gap of 0.6 gives 10.8, which fails the test against 10.5 and ends the row.
    float z = 0.4f;
    while (z < length - 1.5f) {
        const float depth = r.Range(3.5f, 5.5f);
        const float width = r.Range(4.0f, 7.0f);
        const float height = r.Range(6.0f, 16.0f);
        // Footprints are placed by their centre, so half the depth is added here and half the
        // width below. That keeps the road side of the tower at from whatever its width: with from
        // 6 and width 5 the centre is at 8.5.
        const float zc = z + depth * 0.5f;
        // A tower that would cross the piece's end closes the row, without a retry at a smaller
        // depth. Towers don't reach into the next piece, and a length of 12 gets one to three of
        // them. The draws for the dropped tower are spent, so r has moved on for whatever follows.
        if (zc + depth * 0.5f > length) break;
        PropKit::Building(l.sink, l.FacingRoad(side * (from + width * 0.5f), zc),
                          {width, height, depth}, kWalls[r.Pick(6)], window, lit);
        z += depth + r.Range(0.4f, 1.2f);
    }
}

std::vector<ZoneRecipe> SkylineLobbyZones(const ThemeLook& look) {
    const vec4 lamp = look.air.lampLight, pole = Palette::Hex(0x30343C);
    const bool lit = look.air.lampsOn;
    // Signs get their lit flag when the lamps are on or the time is Neon, whereas windows follow
    // the lamps alone: lit, they take the lamp colour, otherwise a fixed one.
    const bool neon = look.time == TimeOfDay::Neon;
    const vec4 window = lit ? look.air.lampLight : Palette::Hex(0x6C8AA8);
    const vec4 signs[] = {Palette::Hex(0xFF4FA3), Palette::Hex(0x4FE3FF), Palette::Hex(0xFFD84F)};
    ZoneRecipe downtown{.length = 150, .pieces = {}};
    {
        PieceRecipe s = Avenue("SkylineTowers", false);
        s.layout = [=](PieceLayout& l) {
            Scatter r(301);
            // Both rows draw from the one r, so a change to the first Block call also changes the
            // towers of the second.
            Block(l, r, 1, 6.0f, 12, window, lit);
            Block(l, r, -1, 6.5f, 12, window, lit);
            PropKit::Lamp(l.sink, l.FacingRoad(2.8f, 3), pole, lamp);
            PropKit::Lamp(l.sink, l.FacingRoad(-2.8f, 9), pole, lamp);
        };
        downtown.pieces.push_back(s);
    }
    {
        PieceRecipe s = Avenue("SkylineBend", true);
        s.layout = [=](PieceLayout& l) {
            Scatter r(311);
            // On the bends the towers start at 7.6, against 6.0 or 6.5 on the straight pieces.
            Block(l, r, 1, 7.6f, 16, window, lit);
            Block(l, r, -1, 7.6f, 16, window, lit);
            PropKit::Planter(l.sink, l.At(4.8f, 5), Palette::Hex(0x4FA23E));
            PropKit::Planter(l.sink, l.At(-4.8f, 11), Palette::Hex(0x3E8E3A));
        };
        downtown.pieces.push_back(s);
    }
    ZoneRecipe park{.length = 180, .pieces = {}};
    {
        PieceRecipe s = Avenue("SkylinePark", false);
        s.layout = [=](PieceLayout& l) {
            Scatter r(321);
            // i % 2 sets the trees in a zigzag: x is -6.5, -9 and -6.5 at z 2, 6 and 10.
            for (int i = 0; i < 3; ++i)
                PropKit::RoundTree(l.sink, l.At(-(6.5f + 2.5f * (i % 2)), 2 + 4.0f * i, 40.0f * i),
                                   Palette::Hex(0x4FA23E), 1.1f);
            PropKit::Bench(l.sink, l.At(-3.6f, 6), Palette::Hex(0x8A5A35));
            PropKit::Lamp(l.sink, l.FacingRoad(-2.8f, 2), pole, lamp);
            Block(l, r, 1, 6.0f, 12, window, lit);
        };
        park.pieces.push_back(s);
    }
    {
        PieceRecipe s = Avenue("SkylineSigns", false);
        s.layout = [=](PieceLayout& l) {
            Scatter r(331);
            PropKit::Sign(l.sink, l.At(4.0f, 6), Palette::Hex(0x2E3440), signs[0], neon || lit);
            PropKit::Sign(l.sink, l.At(-4.0f, 3), Palette::Hex(0x2E3440), signs[1], neon || lit);
            Block(l, r, 1, 6.5f, 12, window, lit);
            Block(l, r, -1, 6.0f, 12, window, lit);
        };
        park.pieces.push_back(s);
    }
    {
        PieceRecipe s = Avenue("SkylineBendPlaza", true);
        s.layout = [=](PieceLayout& l) {
            Scatter r(341);
            PropKit::Lamp(l.sink, l.FacingRoad(4.8f, 4), pole, lamp);
            PropKit::Lamp(l.sink, l.FacingRoad(-4.8f, 12), pole, lamp);
            PropKit::Sign(l.sink, l.At(-6.0f, 8), Palette::Hex(0x2E3440), signs[2], neon || lit);
            Block(l, r, 1, 7.6f, 16, window, lit);
        };
        park.pieces.push_back(s);
    }
    ZoneRecipe market{.length = 140, .pieces = {}};
    {
        PieceRecipe s = Avenue("SkylineMarket", false);
        s.layout = [=](PieceLayout& l) {
            Scatter r(351);
            Block(l, r, -1, 6.0f, 12, window, lit);
            PropKit::Planter(l.sink, l.At(3.4f, 3), Palette::Hex(0x4FA23E));
            PropKit::Planter(l.sink, l.At(3.4f, 9), Palette::Hex(0x4FA23E));
            PropKit::Bench(l.sink, l.At(4.2f, 6), Palette::Hex(0x8A5A35));
            // The colour is drawn after Block, so it depends on how many draws the towers used up;
            // altering the row can change the banner.
            PropKit::Banner(l.sink, l.At(-3.2f, 6), signs[r.Pick(3)], pole);
        };
        market.pieces.push_back(s);
    }
    {
        PieceRecipe s = Avenue("SkylineBendTowers", true);
        s.layout = [=](PieceLayout& l) {
            Scatter r(361);
            Block(l, r, 1, 7.6f, 16, window, lit);
            Block(l, r, -1, 7.6f, 16, window, lit);
            PropKit::Lamp(l.sink, l.FacingRoad(-4.8f, 8), pole, lamp);
        };
        market.pieces.push_back(s);
    }
    return {downtown, park, market};
}

// half comes from the lane count at the time of this call and is copied into the layouts, so the
// bridge has to be built again when the count changes.
std::vector<ZoneRecipe> SkylineRaceZones(const ThemeLook& look) {
    const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
    const vec4 lamp = look.air.lampLight, steel = Palette::Hex(0xC44536),
               rail = Palette::Hex(0xD8D6CF);
    std::vector<Band> bands;
    Scenery::AddPair(bands, {.x0 = half + 0.8f,
                             .x1 = 26,
                             .color = kSkylineWater,
                             .layer = 0,
                             .jitter = 0.05f,
                             .cells = 4,
                             .altColor = kSkylineWaterAlt});
    Scenery::AddPair(bands,
                     {.x0 = half, .x1 = half + 0.8f, .color = Palette::Hex(0x9A9892), .layer = 1});
    bands.push_back(
        {.x0 = -half, .x1 = half, .color = DistantView::Course(look), .layer = 1, .jitter = 0.02f});
    Scenery::AddLaneLines(bands, half, kEdge);
    // Hands each recipe a copy of bands, which must be complete by then. Length and bend stay at
    // the PieceRecipe defaults.
    auto piece = [&](const char* name) {
        PieceRecipe s;
        s.name = name;
        s.points = 3;
        s.bands = bands;
        return s;
    };
    ZoneRecipe a{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("BridgeTowers");
        s.layout = [=](PieceLayout& l) {
            // The towers stand at half + 0.9, just off the side strip that ends at half + 0.8, and
            // the railings run on the strip at half + 0.5.
            PropKit::BridgeTower(l.sink, l.At(half + 0.9f, 6), steel, lamp);
            PropKit::BridgeTower(l.sink, l.At(-(half + 0.9f), 6), steel, lamp);
            PropKit::Railing(l.sink, l.At(half + 0.5f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.5f), 6), 12, rail);
        };
        a.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("BridgeSpan");
        s.layout = [=](PieceLayout& l) {
            PropKit::Railing(l.sink, l.At(half + 0.5f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.5f), 6), 12, rail);
            PropKit::Lamp(l.sink, l.FacingRoad(half + 0.5f, 3), Palette::Hex(0x30343C), lamp);
            PropKit::Lamp(l.sink, l.FacingRoad(-(half + 0.5f), 9), Palette::Hex(0x30343C), lamp);
        };
        a.pieces.push_back(s);
    }
    ZoneRecipe b{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("BridgeBanner");
        s.layout = [=](PieceLayout& l) {
            // 1.6 over the deck width is 0.8 per side, so the arch reaches the outer edges of the
            // side strips and clears the railings.
            PropKit::Arch(l.sink, l.At(0, 6), 2 * half + 1.6f, Palette::Hex(0xFF4FA3), steel);
            PropKit::Railing(l.sink, l.At(half + 0.5f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.5f), 6), 12, rail);
        };
        b.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("BridgeLamps");
        s.layout = [=](PieceLayout& l) {
            PropKit::Railing(l.sink, l.At(half + 0.5f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.5f), 6), 12, rail);
            PropKit::Lamp(l.sink, l.FacingRoad(half + 0.5f, 6), Palette::Hex(0x30343C), lamp);
            PropKit::Buoy(l.sink, l.At(-(half + 9.0f), 6), Palette::Hex(0xE8413A));
        };
        b.pieces.push_back(s);
    }
    return {a, b};
}

}  // namespace

// The choice rests on look.race alone, and the recipes are built anew on each call, so they pick
// up the look and lane count of that moment.
std::vector<ZoneRecipe> Scenery::Skyline(const ThemeLook& look) {
    return look.race ? SkylineRaceZones(look) : SkylineLobbyZones(look);
}

}  // namespace assets
