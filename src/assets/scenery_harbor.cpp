// Harbor: a plank boardwalk along the quay, water on both sides beyond the stones, crates,
// containers, bollards and lamps; its race runs down a long wooden pier over open water.

#include <string>

#include "assets/distant_view.h"
#include "assets/palette.h"
#include "assets/scenery.h"

namespace assets {
namespace {

using glm::vec4;

const vec4 kHarborWater = Palette::Hex(0x2F7FB5), kHarborWaterAlt = Palette::Hex(0x3A8CC2);
const vec4 kQuay = Palette::Hex(0xA9A59B), kQuayAlt = Palette::Hex(0xB4B0A6);
const vec4 kPlank = Palette::Hex(0xB98A5A), kPlankAlt = Palette::Hex(0xA77A4C);
const vec4 kHarborKerb = Palette::Hex(0x8C8880);
const vec4 kCrates[] = {Palette::Hex(0xC48A4A), Palette::Hex(0xA8743C), Palette::Hex(0xD09A58)};
const vec4 kBoxes[] = {Palette::Hex(0xC8462F), Palette::Hex(0x2F6FB5), Palette::Hex(0x3F9A5A),
                       Palette::Hex(0xE0A030)};

// Builds the quay's cross-section from the outside in, with x measured from the road's centre
// line. The bands meet edge to edge: water from 26 to 11, stone to 2.4, kerb to 2.0 and planks
// across the middle. Moving one edge means moving its neighbour's too, or a gap or an overlap
// appears.
std::vector<Band> QuayBands() {
    std::vector<Band> b;
    Scenery::AddPair(b, {.x0 = 11,
                         .x1 = 26,
                         .color = kHarborWater,
                         .layer = 0,
                         .jitter = 0.05f,
                         .cells = 4,
                         .altColor = kHarborWaterAlt});
    Scenery::AddPair(b, {.x0 = 2.4f,
                         .x1 = 11,
                         .color = kQuay,
                         .layer = 0,
                         .jitter = 0.05f,
                         .cells = 4,
                         .altColor = kQuayAlt});
    Scenery::AddPair(b, {.x0 = 2.0f, .x1 = 2.4f, .color = kHarborKerb, .layer = 1});
    b.push_back({.x0 = -2.0f,
                 .x1 = 2.0f,
                 .color = kPlank,
                 .layer = 1,
                 .jitter = 0.05f,
                 .cells = 16,
                 .altColor = kPlankAlt});
    return b;
}

// Fills in what the lobby pieces share. The layout is left unset for the caller to assign before
// it stores the recipe. One flag switches length, bend and points together, so a bend gets 7
// points where a straight piece has 3.
PieceRecipe Quay(const std::string& name, bool bend) {
    PieceRecipe s;
    s.name = name;
    s.length = bend ? Scenery::kBendLength : Scenery::kPieceLength;
    s.bend = bend ? Scenery::kBend : 0;
    s.points = bend ? 7 : 3;
    s.bands = QuayBands();
    return s;
}

// Scatters count props between nearX and farX, each on a drawn side. The choices come from the
// caller's r, so an added or removed draw shifts what later props get.
void Cargo(PieceLayout& l, Scatter& r, int count, float nearX, float farX, float length) {
    for (int i = 0; i < count; ++i) {
        // z keeps 0.8 clear of both ends: a length of 12 gives 0.8 to 11.2.
        const float x = r.Side() * r.Range(nearX, farX), z = r.Range(0.8f, length - 0.8f);
        // Of the six values, 0 to 2 give a crate, 3 and 4 a bollard and 5 a buoy; 0 also stacks a
        // second crate on the first.
        const int kind = r.Pick(6);
        if (kind < 3) {
            PropKit::Crate(l.sink, l.At(x, z, r.Range(0, 90)), kCrates[r.Pick(3)],
                           r.Range(0.8f, 1.2f));
            // glm takes matrix values column by column, so the last four numbers are the
            // translation, 0.9 up. Multiplied on the right, it lifts the crate before At places
            // it. The upper crate draws its own angle, so the two sit twisted.
            if (kind == 0)
                PropKit::Crate(l.sink,
                               l.At(x, z, r.Range(0, 90)) *
                                   glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0.9f, 0, 1),
                               kCrates[r.Pick(3)], 0.8f);
        } else if (kind < 5) {
            PropKit::Bollard(l.sink, l.At(x, z));
        } else {
            // The callers' farX is at most 10, so the drawn x would leave the buoy on the stones.
            // Its sign alone is kept, to choose the side, and 14 puts it past the water's edge at
            // 11.
            PropKit::Buoy(l.sink, l.At(x > 0 ? 14.0f : -14.0f, z), Palette::Hex(0xE8413A));
        }
    }
}

// The layouts are stored in the returned recipes and can run after this function has ended, so
// they capture by value. Copying lamp out of look first keeps the reference itself out of them.
std::vector<ZoneRecipe> HarborLobbyZones(const ThemeLook& look) {
    const vec4 lamp = look.air.lampLight, pole = Palette::Hex(0x2E3440);
    ZoneRecipe quay{.length = 150, .pieces = {}};
    {
        PieceRecipe s = Quay("HarborQuay", false);
        s.layout = [=](PieceLayout& l) {
            // The seed is fixed and r is made inside the layout, so each call starts afresh from
            // the same seed instead of carrying on an earlier sequence.
            Scatter r(101);
            PropKit::Lamp(l.sink, l.FacingRoad(2.7f, 3), pole, lamp);
            PropKit::Lamp(l.sink, l.FacingRoad(-2.7f, 9), pole, lamp);
            Cargo(l, r, 5, 3.4f, 9.5f, 12);
        };
        quay.pieces.push_back(s);
    }
    {
        PieceRecipe s = Quay("HarborBend", true);
        s.layout = [=](PieceLayout& l) {
            Scatter r(113);
            PropKit::Lamp(l.sink, l.FacingRoad(4.6f, 8), pole, lamp);
            Cargo(l, r, 6, 5.0f, 10.0f, 16);
        };
        quay.pieces.push_back(s);
    }
    ZoneRecipe docks{.length = 180, .pieces = {}};
    {
        PieceRecipe s = Quay("HarborContainers", false);
        s.layout = [=](PieceLayout& l) {
            PropKit::Container(l.sink, l.At(6.5f, 6), kBoxes[0]);
            PropKit::Container(l.sink, l.At(9.2f, 5.5f), kBoxes[1]);
            // Stacks a container on the first one: the same At, raised by the 2.55 in the
            // translation column. Moving the lower one means changing both calls.
            PropKit::Container(
                l.sink,
                l.At(6.5f, 6) * glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2.55f, 0, 1),
                kBoxes[3]);
            PropKit::Bollard(l.sink, l.At(-3.0f, 3));
            PropKit::Bollard(l.sink, l.At(-3.0f, 9));
            PropKit::Lamp(l.sink, l.FacingRoad(-2.7f, 6), pole, lamp);
        };
        docks.pieces.push_back(s);
    }
    {
        PieceRecipe s = Quay("HarborCrates", false);
        s.layout = [=](PieceLayout& l) {
            Scatter r(127);
            PropKit::Container(l.sink, l.At(-7.5f, 6), kBoxes[2]);
            Cargo(l, r, 6, 3.2f, 8.0f, 12);
            PropKit::Lamp(l.sink, l.FacingRoad(2.7f, 6), pole, lamp);
        };
        docks.pieces.push_back(s);
    }
    {
        PieceRecipe s = Quay("HarborBendDocks", true);
        s.layout = [=](PieceLayout& l) {
            PropKit::Container(l.sink, l.At(8.0f, 8, 90), kBoxes[3]);
            PropKit::Bench(l.sink, l.At(-5.2f, 5), Palette::Hex(0x8A5A35));
            PropKit::Lamp(l.sink, l.FacingRoad(-4.8f, 10), pole, lamp);
            PropKit::Buoy(l.sink, l.At(-13.0f, 4), Palette::Hex(0xF2B632));
        };
        docks.pieces.push_back(s);
    }
    ZoneRecipe promenade{.length = 140, .pieces = {}};
    {
        PieceRecipe s = Quay("HarborPromenade", false);
        s.layout = [=](PieceLayout& l) {
            PropKit::Planter(l.sink, l.At(3.2f, 3), Palette::Hex(0x4FA23E));
            PropKit::Planter(l.sink, l.At(-3.2f, 9), Palette::Hex(0x3E8E3A));
            PropKit::Bench(l.sink, l.At(3.3f, 8), Palette::Hex(0x8A5A35));
            PropKit::Lamp(l.sink, l.FacingRoad(-2.7f, 3), pole, lamp);
            PropKit::Flag(l.sink, l.At(8.0f, 6), Palette::Hex(0x2F6FE0), true);
        };
        promenade.pieces.push_back(s);
    }
    {
        PieceRecipe s = Quay("HarborBendPromenade", true);
        s.layout = [=](PieceLayout& l) {
            Scatter r(139);
            PropKit::Planter(l.sink, l.At(4.6f, 5), Palette::Hex(0x4FA23E));
            PropKit::Lamp(l.sink, l.FacingRoad(-4.8f, 12), pole, lamp);
            Cargo(l, r, 3, 5.5f, 9.0f, 16);
        };
        promenade.pieces.push_back(s);
    }
    return {quay, docks, promenade};
}

// The pier is laid out from half, which depends on the lane count read here. The layouts keep a
// copy of half, so a new lane count needs newly built zones.
std::vector<ZoneRecipe> HarborRaceZones(const ThemeLook& look) {
    const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
    const vec4 lamp = look.air.lampLight, rail = Palette::Hex(0xE8E4DA);
    std::vector<Band> bands;
    // As on the quay, the edges must meet: deck to half, edge beam to half + 0.3, then water to
    // 26.
    Scenery::AddPair(bands, {.x0 = half + 0.3f,
                             .x1 = 26,
                             .color = kHarborWater,
                             .layer = 0,
                             .jitter = 0.05f,
                             .cells = 4,
                             .altColor = kHarborWaterAlt});
    Scenery::AddPair(bands,
                     {.x0 = half, .x1 = half + 0.3f, .color = Palette::Hex(0x6E5034), .layer = 1});
    bands.push_back({.x0 = -half,
                     .x1 = half,
                     .color = DistantView::Course(look),
                     .layer = 1,
                     .jitter = 0.05f,
                     .cells = 16,
                     .altColor = kPlankAlt});
    Scenery::AddLaneLines(bands, half, Palette::Hex(0xF4F1EA));
    // Each recipe gets its own copy of the finished bands, so all bands have to be added before
    // piece is called. Length and bend keep the PieceRecipe defaults, while the railings in the
    // layouts are given a length of 12.
    auto piece = [&](const char* name) {
        PieceRecipe s;
        s.name = name;
        s.points = 3;
        s.bands = bands;
        return s;
    };
    ZoneRecipe a{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("PierRails");
        s.layout = [=](PieceLayout& l) {
            // half + 0.15 is the middle of the 0.3 wide edge beam, which keeps the railing off the
            // deck.
            PropKit::Railing(l.sink, l.At(half + 0.15f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.15f), 6), 12, rail);
            PropKit::Lamp(l.sink, l.FacingRoad(half + 0.15f, 6), Palette::Hex(0x2E3440), lamp);
            PropKit::Buoy(l.sink, l.At(-(half + 6.0f), 4), Palette::Hex(0xE8413A));
        };
        a.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("PierFlags");
        s.layout = [=](PieceLayout& l) {
            PropKit::Railing(l.sink, l.At(half + 0.15f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.15f), 6), 12, rail);
            PropKit::Flag(l.sink, l.At(half + 0.4f, 3), Palette::Hex(0xF2B632), true);
            PropKit::Flag(l.sink, l.At(-(half + 0.4f), 9), Palette::Hex(0x2F6FE0), true);
            PropKit::Buoy(l.sink, l.At(half + 8.0f, 8), Palette::Hex(0xF2B632));
        };
        a.pieces.push_back(s);
    }
    ZoneRecipe b{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("PierArch");
        s.layout = [=](PieceLayout& l) {
            // The arch is 0.8 wider than the deck, so around x 0 its ends lie 0.4 out, beyond the
            // railings at half + 0.15.
            PropKit::Arch(l.sink, l.At(0, 6), 2 * half + 0.8f, Palette::Hex(0x2F7FB5), rail);
            PropKit::Railing(l.sink, l.At(half + 0.15f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.15f), 6), 12, rail);
        };
        b.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("PierBuoys");
        s.layout = [=](PieceLayout& l) {
            PropKit::Railing(l.sink, l.At(half + 0.15f, 6), 12, rail);
            PropKit::Railing(l.sink, l.At(-(half + 0.15f), 6), 12, rail);
            PropKit::Buoy(l.sink, l.At(half + 5.0f, 4), Palette::Hex(0xE8413A));
            PropKit::Buoy(l.sink, l.At(-(half + 7.0f), 9), Palette::Hex(0xF4F1EA));
            PropKit::Lamp(l.sink, l.FacingRoad(-(half + 0.15f), 6), Palette::Hex(0x2E3440), lamp);
        };
        b.pieces.push_back(s);
    }
    return {a, b};
}

}  // namespace

std::vector<ZoneRecipe> Scenery::Harbor(const ThemeLook& look) {
    return look.race ? HarborRaceZones(look) : HarborLobbyZones(look);
}

}  // namespace assets
