// Canyon: red sand, a dusty track between cacti, boulders and rock stacks; its race is a wide
// rally road through the pass, lined with striped barriers and pennants.

#include <string>

#include "assets/distant_view.h"
#include "assets/palette.h"
#include "assets/scenery.h"

namespace assets {
namespace {

using glm::vec4;

// Describes the canyon's ground and scenery as zones of piece recipes, in a lobby and a race
// version. Scenery::Canyon picks the version from look.race. Each recipe carries its surface bands
// as data and a layout callback that places props when it is called with a PieceLayout. The
// callbacks outlive the functions that create them, so they capture locals by value. Scattered
// props come from a Scatter seeded inside the callback, so one piece's draws do not affect
// another's.
const vec4 kSand = Palette::Hex(0xD98B52), kSandAlt = Palette::Hex(0xDF9660);
const vec4 kFarSand = Palette::Hex(0xC97A48), kFarSandAlt = Palette::Hex(0xD08450);
const vec4 kDirt = Palette::Hex(0xB9714A), kDirtEdge = Palette::Hex(0xA5613E),
           kTyre = Palette::Hex(0xA96742);
const vec4 kCactus = Palette::Hex(0x4E8A4A), kRock = Palette::Hex(0xB35A3A),
           kStone = Palette::Hex(0x9A6A52);

// Bands meet edge to edge at 2.0, 2.5 and 9, so moving one limit means moving its neighbour too.
// Layer 0 is the ground that Scenery::Zones recolours for mixed looks. The dirt on layer 1 and the
// marks on layer 2 keep their colours.
std::vector<Band> TrailBands() {
    std::vector<Band> b;
    Scenery::AddPair(b, {.x0 = 9,
                         .x1 = 26,
                         .color = kFarSand,
                         .layer = 0,
                         .jitter = 0.05f,
                         .cells = 4,
                         .altColor = kFarSandAlt});
    Scenery::AddPair(b, {.x0 = 2.5f,
                         .x1 = 9,
                         .color = kSand,
                         .layer = 0,
                         .jitter = 0.04f,
                         .cells = 4,
                         .altColor = kSandAlt});
    Scenery::AddPair(b, {.x0 = 2.0f, .x1 = 2.5f, .color = kDirtEdge, .layer = 1, .jitter = 0.05f});
    // Pushed directly because it is already symmetric. AddPair would add a second band over the
    // same -2 to 2.
    b.push_back({.x0 = -2.0f, .x1 = 2.0f, .color = kDirt, .layer = 1, .jitter = 0.04f});
    Scenery::AddPair(b, {.x0 = 0.6f, .x1 = 1.0f, .color = kTyre, .layer = 2, .y = 0.005f});
    return b;
}

// A bend is longer than a straight piece (16 against 12) and has 7 points instead of 3, to follow
// the curve more closely.
PieceRecipe Trail(const std::string& name, bool bend) {
    PieceRecipe s;
    s.name = name;
    s.length = bend ? Scenery::kBendLength : Scenery::kPieceLength;
    s.bend = bend ? Scenery::kBend : 0;
    s.points = bend ? 7 : 3;
    s.bands = TrailBands();
    return s;
}

void Desert(PieceLayout& l, Scatter& r, int count, float nearX, float length) {
    for (int i = 0; i < count; ++i) {
        const float x = r.Side() * r.Range(nearX, nearX + 9), z = r.Range(0.5f, length - 0.5f);
        // Of the eight values 0 to 2 give a cactus, 3 to 5 a rock, and 6 and 7 a bush. A bush
        // takes one draw fewer than the others, so changing these limits also moves the props that
        // follow.
        const int kind = r.Pick(8);
        if (kind < 3)
            PropKit::Cactus(l.sink, l.At(x, z, r.Range(0, 360)), kCactus, r.Range(0.8f, 1.3f));
        else if (kind < 6)
            PropKit::Rock(l.sink, l.At(x, z, r.Range(0, 360)), kStone, r.Range(0.8f, 1.8f));
        else
            PropKit::Bush(l.sink, l.At(x, z, r.Range(0, 360)), Palette::Hex(0x8E8A4A));
    }
}

std::vector<ZoneRecipe> CanyonLobbyZones(const ThemeLook& look) {
    // Copied out of `look` so that the sign piece's callback can hold the colour by value after
    // this function has returned.
    const vec4 lamp = look.air.lampLight;
    ZoneRecipe flats{.length = 150, .pieces = {}};
    {
        PieceRecipe s = Trail("CanyonFlats", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(201);
            Desert(l, r, 6, 3.4f, 12);
        };
        flats.pieces.push_back(s);
    }
    {
        PieceRecipe s = Trail("CanyonBend", true);
        s.layout = [](PieceLayout& l) {
            Scatter r(211);
            PropKit::Boulder(l.sink, l.At(9.0f, 8, 20), kRock, 1.4f);
            Desert(l, r, 5, 5.0f, 16);
        };
        flats.pieces.push_back(s);
    }
    ZoneRecipe rocks{.length = 180, .pieces = {}};
    {
        PieceRecipe s = Trail("CanyonStacks", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(223);
            PropKit::Boulder(l.sink, l.At(-7.5f, 4, 30), kRock, 1.6f);
            PropKit::Boulder(l.sink, l.At(8.5f, 9, 70), kRock, 1.1f);
            Desert(l, r, 3, 3.4f, 12);
        };
        rocks.pieces.push_back(s);
    }
    {
        PieceRecipe s = Trail("CanyonSigns", true);
        s.layout = [lamp](PieceLayout& l) {
            Scatter r(227);
            PropKit::Sign(l.sink, l.At(-5.2f, 6), Palette::Hex(0xE8D8B0), Palette::Hex(0xB5523B),
                          false);
            PropKit::Lamp(l.sink, l.FacingRoad(4.8f, 12), Palette::Hex(0x5E3B22), lamp);
            Desert(l, r, 4, 5.2f, 16);
        };
        rocks.pieces.push_back(s);
    }
    {
        PieceRecipe s = Trail("CanyonRocks", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(229);
            // Fixed steps in z (1.5, 4.5, 7.5 and 10.5) spread the rocks along the piece, while
            // side and distance stay random. The smallest distance, 2.8, is just outside the dirt
            // edge at 2.5.
            for (int i = 0; i < 4; ++i)
                PropKit::Rock(
                    l.sink, l.At(r.Side() * r.Range(2.8f, 4.5f), 1.5f + 3.0f * i, r.Range(0, 360)),
                    kStone, r.Range(0.7f, 1.2f));
            PropKit::Cactus(l.sink, l.At(6.0f, 6), kCactus, 1.3f);
        };
        rocks.pieces.push_back(s);
    }
    ZoneRecipe gulch{.length = 140, .pieces = {}};
    {
        PieceRecipe s = Trail("CanyonGulch", true);
        // Every prop has a fixed place here, so this layout needs no Scatter.
        s.layout = [](PieceLayout& l) {
            PropKit::Boulder(l.sink, l.At(-8.0f, 5, 10), kRock, 1.8f);
            PropKit::Boulder(l.sink, l.At(8.5f, 11, 50), kRock, 1.5f);
            PropKit::Cactus(l.sink, l.At(5.2f, 3), kCactus);
        };
        gulch.pieces.push_back(s);
    }
    {
        PieceRecipe s = Trail("CanyonFence", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(233);
            PropKit::Fence(l.sink, l.At(3.0f, 6), 12, Palette::Hex(0x8A5A35));
            Desert(l, r, 4, 3.6f, 12);
        };
        gulch.pieces.push_back(s);
    }
    return {flats, rocks, gulch};
}

std::vector<ZoneRecipe> CanyonRaceZones(const ThemeLook& look) {
    // Read once, when the zones are built, so a later SetRaceLanes does not change these recipes.
    // With the default of 5 there are three lanes per side, and half = 3.5 * 1.15 + 0.35 = 4.375.
    const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
    std::vector<Band> bands;
    Scenery::AddPair(bands, {.x0 = half + 0.6f,
                             .x1 = 26,
                             .color = kSand,
                             .layer = 0,
                             .jitter = 0.04f,
                             .cells = 4,
                             .altColor = kSandAlt});
    Scenery::AddPair(
        bands, {.x0 = half, .x1 = half + 0.6f, .color = kDirtEdge, .layer = 1, .jitter = 0.05f});
    bands.push_back(
        {.x0 = -half, .x1 = half, .color = DistantView::Course(look), .layer = 1, .jitter = 0.03f});
    // For a half width of 4.375 this adds lines at 0.575, 1.725, 2.875 and 4.025 on each side.
    Scenery::AddLaneLines(bands, half, Palette::Hex(0xF2E6C8));
    // Capturing by reference is fine here because the lambda is called only within this function.
    // The layout callbacks below are stored in the result, so they copy what they use.
    auto piece = [&](const char* name) {
        PieceRecipe s;
        s.name = name;
        s.points = 3;
        s.bands = bands;
        return s;
    };
    const vec4 red = Palette::Hex(0xD8453A), white = Palette::Hex(0xF4F1EA);
    ZoneRecipe a{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("PassBarriers");
        s.layout = [=](PieceLayout& l) {
            // An offset of 0.3 puts the barrier in the middle of the 0.6 wide dirt edge. The
            // opposite side swaps the two colours.
            PropKit::Barrier(l.sink, l.At(half + 0.3f, 6), 12, red, white);
            PropKit::Barrier(l.sink, l.At(-(half + 0.3f), 6), 12, white, red);
            PropKit::Boulder(l.sink, l.At(half + 7.0f, 7, 20), kRock, 1.5f);
            PropKit::Cactus(l.sink, l.At(-(half + 4.0f), 3), kCactus);
        };
        a.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("PassPennants");
        s.layout = [=](PieceLayout& l) {
            for (int i = 0; i < 3; ++i) {
                // Right flags stand at z = 2, 6 and 10 and left ones at 4, 8 and 12, so the two
                // sides alternate along the road. At half + 0.8 they are 0.2 outside the dirt
                // edge.
                PropKit::Flag(l.sink, l.At(half + 0.8f, 2 + 4.0f * i),
                              i % 2 ? red : Palette::Hex(0xF2B632), true);
                PropKit::Flag(l.sink, l.At(-(half + 0.8f), 4 + 4.0f * i),
                              i % 2 ? Palette::Hex(0x2F6FE0) : red, true);
            }
            PropKit::Rock(l.sink, l.At(-(half + 5.0f), 8), kStone, 1.6f);
        };
        a.pieces.push_back(s);
    }
    ZoneRecipe b{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("PassArch");
        s.layout = [=](PieceLayout& l) {
            // For a half width of 4.375 the span is 10.15. Half of that, 5.075, reaches just past
            // the dirt edge at 4.975, so the arch covers the full road.
            PropKit::Arch(l.sink, l.At(0, 6), 2 * half + 1.4f, Palette::Hex(0xF2B632),
                          Palette::Hex(0x6E4A2E));
            PropKit::Barrier(l.sink, l.At(half + 0.3f, 6), 12, red, white);
        };
        b.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("PassRocks");
        s.layout = [=](PieceLayout& l) {
            PropKit::Boulder(l.sink, l.At(-(half + 6.0f), 6, 40), kRock, 1.7f);
            PropKit::Boulder(l.sink, l.At(half + 8.0f, 3, 10), kRock, 1.3f);
            PropKit::Barrier(l.sink, l.At(-(half + 0.3f), 6), 12, red, white);
        };
        b.pieces.push_back(s);
    }
    return {a, b};
}

}  // namespace

// Scenery::Zones calls this for looks whose road is the canyon. If the look's biome differs, it
// then recolours the layer 0 bands of the result.
std::vector<ZoneRecipe> Scenery::Canyon(const ThemeLook& look) {
    return look.race ? CanyonRaceZones(look) : CanyonLobbyZones(look);
}

}  // namespace assets
