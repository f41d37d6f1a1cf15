// Meadow: lawns and a sandy path, round trees, hedges, fences, hay and windmills; its race is a
// red athletics circuit between grandstands and flags.

#include <string>

#include "assets/distant_view.h"
#include "assets/palette.h"
#include "assets/scenery.h"
#include "platform/render/mesh_builder.h"
#include "platform/scene/math_types.h"

namespace assets {
namespace {

using glm::vec4;
using platform::render::Mesh;
using platform::render::MeshBuilder;

const vec4 kGrass = Palette::Hex(0x5FAE48), kGrassAlt = Palette::Hex(0x6BBB53);
const vec4 kFarGrass = Palette::Hex(0x4F9A3F), kFarGrassAlt = Palette::Hex(0x58A446);
const vec4 kPath = Palette::Hex(0xE3C99A), kGravel = Palette::Hex(0xCDB088),
           kRut = Palette::Hex(0xD4B584);
const vec4 kLeaves[] = {Palette::Hex(0x3E8E3A), Palette::Hex(0x4FA23E), Palette::Hex(0x6FAF3A),
                        Palette::Hex(0x2F7A45)};

std::vector<Band> LobbyBands() {
    std::vector<Band> b;
    Scenery::AddPair(b, {.x0 = 8,
                         .x1 = 26,
                         .color = kFarGrass,
                         .layer = 0,
                         .jitter = 0.04f,
                         .cells = 4,
                         .altColor = kFarGrassAlt});
    Scenery::AddPair(b, {.x0 = 2.5f,
                         .x1 = 8,
                         .color = kGrass,
                         .layer = 0,
                         .jitter = 0.03f,
                         .cells = 4,
                         .altColor = kGrassAlt});
    Scenery::AddPair(b, {.x0 = 1.9f, .x1 = 2.5f, .color = kGravel, .layer = 1, .jitter = 0.04f});
    b.push_back({.x0 = -1.9f, .x1 = 1.9f, .color = kPath, .layer = 1, .jitter = 0.03f});
    // The ruts cover 0.55 to 0.95, inside the path that reaches 1.9. The higher layer and the lift
    // of 0.005 keep them from sharing the path's plane, where the two surfaces would flicker.
    Scenery::AddPair(b, {.x0 = 0.55f, .x1 = 0.95f, .color = kRut, .layer = 2, .y = 0.005f});
    return b;
}

// Builds the windmill's cross of sails as one mesh around the origin, which is the hub, so that it
// can be turned about its own centre. The const shared pointer lets the recipe and the placed
// spinners use the same mesh.
std::shared_ptr<const Mesh> Sails(const vec4& cloth) {
    Mesh m = MeshBuilder::Box({0.35f, 0.35f, 0.3f}, Palette::Hex(0x5E3B22));
    for (int k = 0; k < 4; ++k) {
        const glm::quat q = platform::math::Euler(0, 0, 90.0f * k);
        // The offset is rotated by q as well as the box. For k = 1, a quarter turn, the offset (0,
        // 1.6, 0) becomes (-1.6, 0, 0); with the plain offset the arms would cross at one point
        // above the hub.
        m.Append(MeshBuilder::Box({0.1f, 3.0f, 0.06f}, Palette::Hex(0x6E4A2E)),
                 MeshBuilder::Trs(q * glm::vec3(0, 1.6f, 0), q));
        // The cloth is set 0.34 to one side of its spar before the turn, so all four cloths trail
        // the same way round.
        m.Append(MeshBuilder::Box({0.6f, 2.4f, 0.04f}, cloth),
                 MeshBuilder::Trs(q * glm::vec3(0.34f, 1.85f, 0), q));
    }
    return std::make_shared<const Mesh>(std::move(m));
}

// Trees, bushes and rocks scattered beyond `nearX` on both sides.
void Countryside(PieceLayout& l, Scatter& r, int count, float nearX, float length) {
    for (int i = 0; i < count; ++i) {
        const float side = r.Side();
        const float x = side * r.Range(nearX, nearX + 9);
        const float z = r.Range(0.5f, length - 0.5f);
        // Out of ten values, 0 to 3 give a round tree, 4 and 5 a bush, 6 a rock, 7 flowers, and 8
        // and 9 a pine. Flowers are pulled in to 0.7 of x and pines pushed out to 1.2. With a
        // nearX of 3.6, flowers start at 2.52, just past the gravel edge at 2.5, and pines reach
        // 15.12.
        const int kind = r.Pick(10);
        if (kind < 4)
            PropKit::RoundTree(l.sink, l.At(x, z, r.Range(0, 360)), kLeaves[r.Pick(4)],
                               r.Range(0.85f, 1.25f));
        else if (kind < 6)
            PropKit::Bush(l.sink, l.At(x, z, r.Range(0, 360)), kLeaves[r.Pick(4)]);
        else if (kind < 7)
            PropKit::Rock(l.sink, l.At(x, z, r.Range(0, 360)), Palette::Hex(0x9C9A92),
                          r.Range(0.8f, 1.6f));
        else if (kind < 8)
            PropKit::Flowers(l.sink, l.At(x * 0.7f, z), Palette::Hex(0xF5D04A),
                             Palette::Hex(0xEE6FA0));
        else
            PropKit::Pine(l.sink, l.At(x * 1.2f, z, r.Range(0, 360)), Palette::Hex(0x2F6E3E), false,
                          r.Range(0.9f, 1.3f));
    }
}

// Gives a lobby piece its bands and shape but no layout, which the caller must add. Length, bend
// and points depend on the same flag and have to stay in step.
PieceRecipe Lobby(const std::string& name, bool bend) {
    PieceRecipe s;
    s.name = name;
    s.length = bend ? Scenery::kBendLength : Scenery::kPieceLength;
    s.bend = bend ? Scenery::kBend : 0;
    s.points = bend ? 7 : 3;
    s.bands = LobbyBands();
    return s;
}

std::vector<ZoneRecipe> MeadowLobbyZones(const ThemeLook& look) {
    const vec4 lamp = look.air.lampLight;
    ZoneRecipe open{.length = 140, .pieces = {}};
    {
        PieceRecipe s = Lobby("MeadowOpen", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(11);
            Countryside(l, r, 6, 3.6f, 12);
            PropKit::Flowers(l.sink, l.At(3.2f, 5), Palette::Hex(0xF6F1E8), Palette::Hex(0xF5D04A));
        };
        open.pieces.push_back(s);
    }
    {
        PieceRecipe s = Lobby("MeadowBend", true);
        s.layout = [](PieceLayout& l) {
            Scatter r(23);
            Countryside(l, r, 6, 5.0f, 16);
            PropKit::Rock(l.sink, l.At(-3.2f, 8, 40), Palette::Hex(0xA8A59B), 0.8f);
        };
        open.pieces.push_back(s);
    }
    {
        PieceRecipe s = Lobby("MeadowFence", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(37);
            PropKit::Fence(l.sink, l.At(-3.0f, 6), 12, Palette::Hex(0xB58350));
            PropKit::HayBale(l.sink, l.At(-6.0f, 4, 80));
            PropKit::HayBale(l.sink, l.At(-6.8f, 7, 20));
            // Starting at 4.0 keeps the trees, bushes and rocks behind the line of the fence at
            // 3.0.
            Countryside(l, r, 4, 4.0f, 12);
        };
        open.pieces.push_back(s);
    }
    ZoneRecipe farm{.length = 180, .pieces = {}};
    {
        PieceRecipe s = Lobby("MeadowWindmill", false);
        // The sails are built once here and the layout captures the pointer, so placing the piece
        // many times doesn't build the mesh again.
        const auto sails = Sails(Palette::Hex(0xF4EEDD));
        s.layout = [sails](PieceLayout& l) {
            Scatter r(41);
            PropKit::Windmill(l.sink, l.At(9.5f, 6), Palette::Hex(0xEDE6D6),
                              Palette::Hex(0xB5523B));
            // The sails go into spinners and not into the sink with the tower, so they stay a
            // separate mesh that can turn. They sit 1.25 short of the tower's centre along z, at
            // 4.75.
            l.spinners.push_back({sails, l.Point(9.5f, 6 - 1.25f, 5.1f), 0, 1.2f});
            PropKit::Fence(l.sink, l.At(3.0f, 6), 12, Palette::Hex(0xB58350));
            Countryside(l, r, 4, 4.0f, 12);
        };
        farm.pieces.push_back(s);
    }
    {
        PieceRecipe s = Lobby("MeadowLamps", true);
        s.layout = [lamp](PieceLayout& l) {
            Scatter r(53);
            PropKit::Lamp(l.sink, l.FacingRoad(-2.9f, 3), Palette::Hex(0x3B3F46), lamp);
            PropKit::Lamp(l.sink, l.FacingRoad(2.9f, 11), Palette::Hex(0x3B3F46), lamp);
            PropKit::Bench(l.sink, l.At(-3.4f, 8), Palette::Hex(0xA0703F));
            Countryside(l, r, 5, 5.0f, 16);
        };
        farm.pieces.push_back(s);
    }
    {
        PieceRecipe s = Lobby("MeadowOrchard", false);
        s.layout = [](PieceLayout& l) {
            // Two staggered rows: the trees at negative x stand at z 2, 6 and 10, those at
            // positive x at 4, 8 and 12. The leaf colours are offset by one, with indices 1, 2, 3
            // in the first row and 0, 1, 2 in the second.
            for (int i = 0; i < 3; ++i) {
                const float z = 2 + 4.0f * i;
                PropKit::RoundTree(l.sink, l.At(-4.0f, z, 30.0f * i), kLeaves[(i + 1) % 4], 0.95f);
                PropKit::RoundTree(l.sink, l.At(4.2f, z + 2, 70.0f * i), kLeaves[i % 4], 1.05f);
            }
            PropKit::Flowers(l.sink, l.At(-2.9f, 4), Palette::Hex(0xEE6FA0),
                             Palette::Hex(0xF6F1E8));
        };
        farm.pieces.push_back(s);
    }
    ZoneRecipe woods{.length = 140, .pieces = {}};
    {
        PieceRecipe s = Lobby("MeadowPines", true);
        s.layout = [](PieceLayout& l) {
            Scatter r(67);
            for (int i = 0; i < 6; ++i)
                PropKit::Pine(
                    l.sink, l.At(r.Side() * r.Range(5.0f, 11.0f), r.Range(1, 15), r.Range(0, 360)),
                    Palette::Hex(0x2F6E3E), false, r.Range(0.9f, 1.4f));
            PropKit::Rock(l.sink, l.At(3.4f, 5), Palette::Hex(0x9C9A92), 1.2f);
        };
        woods.pieces.push_back(s);
    }
    {
        PieceRecipe s = Lobby("MeadowGlade", false);
        s.layout = [](PieceLayout& l) {
            Scatter r(79);
            Countryside(l, r, 7, 3.4f, 12);
        };
        woods.pieces.push_back(s);
    }
    return {open, farm, woods};
}

// The track, its border and the props beside it are placed from half, which the layouts hold as a
// copy. After a change of the lane count the zones have to be built again.
std::vector<ZoneRecipe> MeadowRaceZones(const ThemeLook& look) {
    const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
    const vec4 tartan = DistantView::Course(look), white = Palette::Hex(0xF4F1EA);
    // The lambda is called on the spot, so bands is the finished vector and not a function.
    auto bands = [&] {
        std::vector<Band> b;
        Scenery::AddPair(b, {.x0 = half + 0.5f,
                             .x1 = 26,
                             .color = kGrass,
                             .layer = 0,
                             .jitter = 0.03f,
                             .cells = 4,
                             .altColor = kGrassAlt});
        Scenery::AddPair(b, {.x0 = half,
                             .x1 = half + 0.5f,
                             .color = white,
                             .layer = 1,
                             .cells = 8,
                             .altColor = Palette::Hex(0xD8453A)});
        b.push_back({.x0 = -half, .x1 = half, .color = tartan, .layer = 1, .jitter = 0.02f});
        Scenery::AddLaneLines(b, half, white);
        return b;
    }();
    auto piece = [&](const char* name) {
        PieceRecipe s;
        s.name = name;
        s.length = Scenery::kPieceLength;
        s.points = 3;
        s.bands = bands;
        return s;
    };
    const vec4 flags[] = {Palette::Hex(0xE8413A), Palette::Hex(0x2F6FE0), Palette::Hex(0xF2B632),
                          Palette::Hex(0x35B36B)};
    ZoneRecipe a{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("CircuitStands");
        s.layout = [half](PieceLayout& l) {
            PropKit::Grandstand(l.sink, l.AwayFromRoad(half + 3.2f, 6), 11, Palette::Hex(0x8C96A8),
                                3);
            PropKit::Barrier(l.sink, l.At(-(half + 1.0f), 6), 12, Palette::Hex(0xF4F1EA),
                             Palette::Hex(0x2F6FE0));
            PropKit::RoundTree(l.sink, l.At(-(half + 6.0f), 3), kLeaves[0]);
            PropKit::RoundTree(l.sink, l.At(-(half + 7.5f), 9), kLeaves[2], 1.2f);
        };
        a.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("CircuitFlags");
        // Capturing flags by value copies the whole array, not a pointer to it, so the layout
        // doesn't depend on this function's locals.
        s.layout = [half, flags](PieceLayout& l) {
            // Flags stand at z 2, 6 and 10 at positive x and at 4, 8 and 12 at negative x. The
            // second row's colours run 2, 3, 0, as the modulo wraps at i = 2, and the last
            // argument alternates in opposite phase on the two sides.
            for (int i = 0; i < 3; ++i) {
                PropKit::Flag(l.sink, l.At(half + 1.2f, 2 + 4.0f * i), flags[i % 4], i % 2 == 1);
                PropKit::Flag(l.sink, l.At(-(half + 1.2f), 4 + 4.0f * i), flags[(i + 2) % 4],
                              i % 2 == 0);
            }
            PropKit::Banner(l.sink, l.At(half + 3.0f, 6), Palette::Hex(0x2F6FE0),
                            Palette::Hex(0xD0D0D0));
            PropKit::Bush(l.sink, l.At(-(half + 4.0f), 7), kLeaves[1]);
        };
        a.pieces.push_back(s);
    }
    ZoneRecipe b{.length = 400, .pieces = {}};
    {
        PieceRecipe s = piece("CircuitArch");
        s.layout = [half](PieceLayout& l) {
            // 1.2 over the track width is 0.6 per side, just outside the border that ends at half
            // + 0.5.
            PropKit::Arch(l.sink, l.At(0, 6), 2 * half + 1.2f, Palette::Hex(0xE8413A),
                          Palette::Hex(0xF4F1EA));
            PropKit::Grandstand(l.sink, l.AwayFromRoad(-(half + 3.2f), 6), 11,
                                Palette::Hex(0x8C96A8), 7);
        };
        b.pieces.push_back(s);
    }
    {
        PieceRecipe s = piece("CircuitPark");
        s.layout = [half](PieceLayout& l) {
            Scatter r(97);
            // Starting at half + 2.0 puts trees, bushes and rocks beyond the line of the barrier
            // at half + 1.0.
            Countryside(l, r, 5, half + 2.0f, 12);
            PropKit::Barrier(l.sink, l.At(half + 1.0f, 6), 12, Palette::Hex(0xF4F1EA),
                             Palette::Hex(0xE8413A));
        };
        b.pieces.push_back(s);
    }
    return {a, b};
}

}  // namespace

std::vector<ZoneRecipe> Scenery::Meadow(const ThemeLook& look) {
    return look.race ? MeadowRaceZones(look) : MeadowLobbyZones(look);
}

}  // namespace assets
