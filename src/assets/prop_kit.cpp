/*
 * Builds the roadside props from simple coloured shapes. A prop function makes its parts around
 * the prop's own origin, with the ground at y 0, and appends them to the caller's sink through the
 * matrix `at`, which sets the whole prop into the scene. Parts go to the sink's lit mesh, apart
 * from lamps, lit windows and neon strips, which go to glow. Nothing here clears the sink, so many
 * props can gather in one, and the same arguments give the same shape again.
 */
#include "assets/prop_kit.h"

#include <cmath>

#include "assets/palette.h"
#include "platform/render/mesh_builder.h"
#include "platform/scene/math_types.h"

namespace assets {
namespace {

using glm::vec3;
using glm::vec4;
using platform::render::MeshBuilder;
using M = glm::mat4;
using C = glm::vec4;

// Builds a part's matrix from position, rotation in degrees and scale. In `at * T(...)` the right
// side applies first: the part is placed within the prop, then the prop within the scene. Swapping
// them would turn and scale the placement too.
M T(const vec3& p, const vec3& euler = vec3(0), const vec3& scale = vec3(1)) {
    return MeshBuilder::Trs(p, platform::math::Euler(euler), scale);
}

const C kWood = Palette::Hex(0x8A5A35);
const C kDarkWood = Palette::Hex(0x5E3B22);
const C kMetal = Palette::Hex(0x5D6570);
const C kPropWhite = Palette::Hex(0xF2F0EA);

}  // namespace

// The scale is uniform and y stays 0, so a prop built upward from its origin keeps its foot on the
// ground at any size.
M PropKit::Place(float x, float z, float yawDeg, float scale) {
    return T({x, 0, z}, {0, yawDeg, 0}, vec3(scale));
}

void PropKit::RoundTree(PropSink& s, const M& at, const C& leaves, float h) {
    // Shapes are centred on their origin, so a trunk 1.3h tall is raised by 0.65h to stand on the
    // ground. h stretches heights but not widths: at h = 2 the trunk is 2.6 tall and still 0.13 in
    // radius.
    s.lit.Append(MeshBuilder::Cylinder(0.13f, 1.3f * h, 5, kWood), at * T({0, 0.65f * h, 0}));
    s.lit.Append(MeshBuilder::Icosahedron(0.95f, leaves),
                 at * T({0, 1.75f * h, 0}, {0, 20, 0}, {1, 0.9f, 1}));
    // A smaller, lighter ball up and to one side breaks the round outline of the crown.
    s.lit.Append(MeshBuilder::Icosahedron(0.6f, Palette::Shade(leaves, 1.12f)),
                 at * T({0.35f, 2.35f * h, -0.1f}, {10, 50, 0}));
}

void PropKit::Pine(PropSink& s, const M& at, const C& needles, bool snow, float h) {
    s.lit.Append(MeshBuilder::Cylinder(0.12f, 0.8f * h, 5, kDarkWood), at * T({0, 0.4f * h, 0}));
    const float radii[3] = {1.0f, 0.78f, 0.52f};
    for (int i = 0; i < 3; ++i) {
        // At h = 1 the tiers start from y 0.75, 1.37 and 1.99. The cones are 1.1 tall against a
        // step of 0.62, so each overlaps the next and hides the trunk between them. The shade
        // rises with them from 0.9 to 1.1.
        const float y = (0.75f + 0.62f * static_cast<float>(i)) * h;
        const C c = Palette::Shade(needles, 0.9f + 0.1f * static_cast<float>(i));
        s.lit.Append(MeshBuilder::Cone(radii[i], 1.1f * h, 7, c),
                     at * T({0, y + 0.45f * h, 0}, {0, 25.0f * i, 0}));
        // The snow is a half-size cone with the same turn, so its sides run parallel to the green
        // ones. Its centre at 0.74h puts it a hair outside them: at its base it is 0.5 of the
        // tier's radius where the green is about 0.49. Lower, it would vanish inside.
        if (snow)
            s.lit.Append(MeshBuilder::Cone(radii[i] * 0.5f, 0.55f * h, 7, kPropWhite),
                         at * T({0, y + 0.74f * h, 0}, {0, 25.0f * i, 0}));
    }
}

// Both balls reach a little below y 0, so the bush seems to grow out of the ground instead of
// resting on a point.
void PropKit::Bush(PropSink& s, const M& at, const C& color) {
    s.lit.Append(MeshBuilder::Icosahedron(0.55f, color),
                 at * T({0, 0.32f, 0}, {0, 0, 0}, {1.2f, 0.75f, 1}));
    s.lit.Append(MeshBuilder::Icosahedron(0.38f, Palette::Shade(color, 1.1f)),
                 at * T({0.45f, 0.25f, 0.1f}, {0, 40, 0}));
}

// Size scales the shape and its height above the ground alike, so the rock stays sunk by the same
// share at any size.
void PropKit::Rock(PropSink& s, const M& at, const C& color, float size) {
    s.lit.Append(MeshBuilder::Icosahedron(0.45f * size, color),
                 at * T({0, 0.18f * size, 0}, {12, 30, 8}, {1.3f, 0.7f, 1}));
}

void PropKit::Flowers(PropSink& s, const M& at, const C& a, const C& b) {
    static const vec3 kSpots[] = {
        {0, 0, 0}, {0.35f, 0, 0.2f}, {-0.3f, 0, 0.25f}, {0.1f, 0, -0.35f}, {-0.2f, 0, -0.2f}};
    int i = 0;
    for (const vec3& p : kSpots) {
        s.lit.Append(MeshBuilder::Box({0.03f, 0.28f, 0.03f}, Palette::Hex(0x3F8F3A)),
                     at * T(p + vec3(0, 0.14f, 0)));
        // i advances here, once per flower. Spots 0, 2 and 4 take colour b and spots 1 and 3 take
        // a.
        s.lit.Append(MeshBuilder::Box({0.13f, 0.09f, 0.13f}, (i++ % 2) ? a : b),
                     at * T(p + vec3(0, 0.3f, 0), {0, 45, 0}));
    }
}

void PropKit::Fence(PropSink& s, const M& at, float length, const C& wood) {
    // At least two posts, since the spacing divides by posts - 1. A length of 7 gives 4 posts, at
    // -3.5, -1.17, 1.17 and 3.5. The ends always get one, so the gap varies with the length, from
    // 2 to just under 4 once the length is 2 or more.
    const int posts = std::max(2, static_cast<int>(length / 2.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float z =
            -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        s.lit.Append(MeshBuilder::Box({0.12f, 0.9f, 0.12f}, Palette::Shade(wood, 0.85f)),
                     at * T({0, 0.45f, z}));
    }
    for (float y : {0.4f, 0.72f})
        s.lit.Append(MeshBuilder::Box({0.06f, 0.1f, length}, wood), at * T({0, y, 0}));
}

void PropKit::HayBale(PropSink& s, const M& at) {
    const C hay = Palette::Hex(0xE2B954);
    // Rolled by 90 degrees about z, the cylinder lies on its side along x, and a centre height
    // equal to its radius makes it touch the ground.
    s.lit.Append(MeshBuilder::Cylinder(0.55f, 1.0f, 8, hay), at * T({0, 0.55f, 0}, {0, 0, 90}));
    // The band is 0.01 larger in radius than the bale, or the two surfaces would coincide and
    // flicker.
    s.lit.Append(MeshBuilder::Cylinder(0.56f, 0.08f, 8, Palette::Shade(hay, 0.8f)),
                 at * T({0, 0.55f, 0}, {0, 0, 90}));
}

void PropKit::Windmill(PropSink& s, const M& at, const C& body, const C& roof) {
    // The parts stack up: the body ends at 5.0, the collar runs from 4.9 to 5.5 and the roof from
    // 5.5 to 7.1. A change to one height has to be carried on upward.
    s.lit.Append(MeshBuilder::Cylinder(1.1f, 5.0f, 8, body),
                 at * T({0, 2.5f, 0}, {0, 0, 0}, {1, 1, 1}));
    s.lit.Append(MeshBuilder::Cylinder(0.85f, 0.6f, 8, Palette::Shade(body, 0.9f)),
                 at * T({0, 5.2f, 0}));
    s.lit.Append(MeshBuilder::Cone(1.15f, 1.6f, 8, roof), at * T({0, 6.3f, 0}));
    s.lit.Append(MeshBuilder::Box({0.7f, 1.1f, 0.1f}, kDarkWood), at * T({0, 0.55f, -1.08f}));
}

void PropKit::Lamp(PropSink& s, const M& at, const C& pole, const C& light) {
    s.lit.Append(MeshBuilder::Cylinder(0.07f, 3.2f, 6, pole), at * T({0, 1.6f, 0}));
    s.lit.Append(MeshBuilder::Box({0.7f, 0.07f, 0.07f}, pole), at * T({0.32f, 3.15f, 0}));
    s.lit.Append(MeshBuilder::Box({0.3f, 0.1f, 0.24f}, pole), at * T({0.62f, 3.12f, 0}));
    // The light is smaller than the housing above it and hangs 0.06 below it, so it shows from
    // underneath and from the side. It goes to glow, not lit.
    s.glow.Append(MeshBuilder::Box({0.22f, 0.08f, 0.18f}, light), at * T({0.62f, 3.05f, 0}));
}

void PropKit::Cactus(PropSink& s, const M& at, const C& color, float h) {
    s.lit.Append(MeshBuilder::Cylinder(0.22f, 2.2f * h, 6, color), at * T({0, 1.1f * h, 0}));
    // A ball of the trunk's radius, centred on the trunk's top edge, rounds off the flat end.
    s.lit.Append(MeshBuilder::Sphere(0.22f, 6, 3, color, false), at * T({0, 2.2f * h, 0}));
    // An arm is a level piece out of the trunk and an upright at its outer end. Here the level
    // piece runs from x 0.13, inside the trunk, to 0.63, and the upright stands at 0.6. h moves
    // the arms up or down but leaves their lengths alone.
    s.lit.Append(MeshBuilder::Cylinder(0.14f, 0.5f, 6, color),
                 at * T({0.38f, 1.1f * h, 0}, {0, 0, 90}));
    s.lit.Append(MeshBuilder::Cylinder(0.14f, 0.8f, 6, color), at * T({0.6f, 1.45f * h, 0}));
    s.lit.Append(MeshBuilder::Cylinder(0.12f, 0.4f, 6, color),
                 at * T({-0.32f, 0.8f * h, 0}, {0, 0, 90}));
    s.lit.Append(MeshBuilder::Cylinder(0.12f, 0.6f, 6, color), at * T({-0.5f, 1.05f * h, 0}));
}

// Two blocks and a darker layer, all scaled by size. The lower block ends at 1.6 and the upper one
// starts at 1.55, so no gap opens between them although they are turned differently.
void PropKit::Boulder(PropSink& s, const M& at, const C& color, float size) {
    s.lit.Append(MeshBuilder::Cylinder(1.0f * size, 1.6f * size, 6, color),
                 at * T({0, 0.8f * size, 0}, {0, 15, 0}, {1, 1, 0.8f}));
    s.lit.Append(MeshBuilder::Cylinder(0.75f * size, 0.9f * size, 6, Palette::Shade(color, 1.1f)),
                 at * T({0.2f * size, 2.0f * size, 0}, {0, 40, 0}, {1, 1, 0.8f}));
    s.lit.Append(
        MeshBuilder::Box({2.1f * size, 0.12f * size, 1.7f * size}, Palette::Shade(color, 0.8f)),
        at * T({0, 1.1f * size, 0}, {0, 15, 0}));
}

void PropKit::Crate(PropSink& s, const M& at, const C& color, float size) {
    s.lit.Append(MeshBuilder::Box(vec3(0.9f * size), color), at * T({0, 0.45f * size, 0}));
    // The strap is 0.95 wide round a box of 0.9, so it stands out by 0.025 on all four sides.
    s.lit.Append(
        MeshBuilder::Box({0.95f * size, 0.12f * size, 0.95f * size}, Palette::Shade(color, 0.75f)),
        at * T({0, 0.45f * size, 0}));
}

void PropKit::Bollard(PropSink& s, const M& at) {
    s.lit.Append(MeshBuilder::Cylinder(0.2f, 0.6f, 7, Palette::Hex(0x2E3138)),
                 at * T({0, 0.3f, 0}));
    // The wider cap starts at 0.56, just below the post's top at 0.6, which closes the joint.
    s.lit.Append(MeshBuilder::Cylinder(0.28f, 0.12f, 7, Palette::Hex(0x3A3E47)),
                 at * T({0, 0.62f, 0}));
}

void PropKit::Container(PropSink& s, const M& at, const C& color) {
    // The ribs added below stand out 0.03 from each long side, but at 2.3 tall against 2.5 they
    // stay short of the roof and the floor.
    s.lit.Append(MeshBuilder::Box({2.4f, 2.5f, 6.0f}, color), at * T({0, 1.25f, 0}));
    for (float z : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f})
        s.lit.Append(MeshBuilder::Box({2.46f, 2.3f, 0.12f}, Palette::Shade(color, 0.8f)),
                     at * T({0, 1.25f, z}));
}

void PropKit::Building(PropSink& s, const M& at, const vec3& size, const C& wall, const C& window,
                       bool lit) {
    s.lit.Append(MeshBuilder::Box(size, wall), at * T({0, size.y * 0.5f, 0}));
    s.lit.Append(
        MeshBuilder::Box({size.x * 1.04f, 0.3f, size.z * 1.04f}, Palette::Shade(wall, 0.7f)),
        at * T({0, size.y + 0.15f, 0}));
    // One band of windows per floor on the street side (local +x).
    const int floors = std::max(1, static_cast<int>(size.y / 2.6f));
    // A height of 8 gives 3 floors, with bands centred at 1.6, 4.2 and 6.8.
    for (int f = 0; f < floors; ++f) {
        const float y = 1.6f + 2.6f * static_cast<float>(f);
        // A wall under 2.2 tall still counts as one floor, but a band at 1.6 would come too close
        // to its top, so it gets no windows.
        if (y > size.y - 0.6f) break;
        // The quad is turned to face +x and held 0.03 off the wall; flush with it, the two would
        // flicker.
        const M band = at * T({size.x * 0.5f + 0.03f, y, 0}, {0, -90, 0});
        Mesh w = MeshBuilder::Quad(size.z * 0.8f, 1.1f, window);
        // At night one floor in four stays dark, and the building's depth decides which. With
        // size.z = 6 the sum is 60 on floor 0, which divides by 4, so floors 0, 4 and 8 are dark
        // and the rest glow.
        if (lit && (f * 7 + static_cast<int>(size.z * 10)) % 4 != 0)
            s.glow.Append(w, band);
        else
            s.lit.Append(w, band);
    }
}

void PropKit::Bench(PropSink& s, const M& at, const C& wood) {
    s.lit.Append(MeshBuilder::Box({0.5f, 0.08f, 1.6f}, wood), at * T({0, 0.45f, 0}));
    // The backrest stands on the +x side, so whoever sits here looks toward -x.
    s.lit.Append(MeshBuilder::Box({0.08f, 0.4f, 1.6f}, wood), at * T({0.22f, 0.75f, 0}));
    for (float z : {-0.65f, 0.65f})
        s.lit.Append(MeshBuilder::Box({0.45f, 0.45f, 0.08f}, kMetal), at * T({0, 0.22f, z}));
}

void PropKit::Banner(PropSink& s, const M& at, const C& cloth, const C& pole) {
    for (float z : {-1.1f, 1.1f})
        s.lit.Append(MeshBuilder::Cylinder(0.06f, 3.0f, 5, pole), at * T({0, 1.5f, z}));
    s.lit.Append(MeshBuilder::Box({0.06f, 1.0f, 2.2f}, cloth), at * T({0, 2.3f, 0}));
    // The stripe is 0.07 thick against the cloth's 0.06, so it shows on both faces.
    s.lit.Append(MeshBuilder::Box({0.07f, 0.18f, 2.2f}, kPropWhite), at * T({0, 2.3f, 0}));
}

void PropKit::Flag(PropSink& s, const M& at, const C& cloth, bool pennant) {
    s.lit.Append(MeshBuilder::Cylinder(0.05f, 4.0f, 5, kPropWhite), at * T({0, 2.0f, 0}));
    // Either shape starts at the pole and runs toward +z. The cone is tipped by 90 degrees about
    // x, which turns its point from up to +z, and its centre at 0.65 is half its length of 1.3.
    if (pennant)
        s.lit.Append(MeshBuilder::Cone(0.35f, 1.3f, 3, cloth),
                     at * T({0, 3.55f, 0.65f}, {90, 0, 0}, {1, 1, 0.25f}));
    else
        s.lit.Append(MeshBuilder::Box({0.04f, 0.8f, 1.2f}, cloth), at * T({0, 3.5f, 0.62f}));
}

void PropKit::Barrier(PropSink& s, const M& at, float length, const C& a, const C& b) {
    // The blocks stretch to fill the length exactly. A length of 7 gives 4 blocks with a step of
    // 1.75, and each is drawn at 96 % of the step, which leaves a gap of 0.07. Even blocks take
    // colour b, odd ones a.
    const int blocks = std::max(1, static_cast<int>(length / 1.5f));
    const float step = length / static_cast<float>(blocks);
    for (int i = 0; i < blocks; ++i) {
        const float z = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
        s.lit.Append(MeshBuilder::Box({0.3f, 0.75f, step * 0.96f}, (i % 2) ? a : b),
                     at * T({0, 0.375f, z}));
    }
}

void PropKit::Grandstand(PropSink& s, const M& at, float length, const C& seat, int seed) {
    for (int row = 0; row < 4; ++row) {
        // y is half the height of a row's box, which therefore reaches from the ground to 2y: the
        // tops are at 0.9, 2.0, 3.1 and 4.2. Rows climb toward +x, so the stand looks toward -x.
        const float x = 0.9f * static_cast<float>(row), y = 0.45f + 0.55f * static_cast<float>(row);
        s.lit.Append(MeshBuilder::Box({0.9f, y * 2, length}, Palette::Shade(seat, 1 - 0.07f * row)),
                     at * T({x, y, 0}));
        // The crowd: a head-and-shirt block every metre and a bit, coloured from the palette.
        const int people = static_cast<int>(length / 1.3f);
        for (int p = 0; p < people; ++p) {
            // One seat in five stays empty. With seed 0, row 0 skips seats 0, 5 and 10, row 1
            // skips 1 and 6, and so on, so the gaps run diagonally and not in columns. The seed
            // shifts the pattern.
            if ((p * 7 + row * 3 + seed) % 5 == 0) continue;
            const float z = -length * 0.5f + 0.65f + 1.3f * static_cast<float>(p);
            s.lit.Append(
                MeshBuilder::Box({0.34f, 0.45f, 0.42f}, Palette::Kit(p * 5 + row * 3 + seed)),
                at * T({x, y * 2 + 0.22f, z}));
        }
    }
    s.lit.Append(MeshBuilder::Box({0.15f, 0.2f, length}, kPropWhite), at * T({-0.5f, 0.95f, 0}));
}

void PropKit::Railing(PropSink& s, const M& at, float length, const C& color) {
    // Posts are spaced as in Fence: two at least, one at each end.
    const int posts = std::max(2, static_cast<int>(length / 2.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float z =
            -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        s.lit.Append(MeshBuilder::Box({0.08f, 1.0f, 0.08f}, color), at * T({0, 0.5f, z}));
    }
    s.lit.Append(MeshBuilder::Box({0.12f, 0.08f, length}, color), at * T({0, 1.0f, 0}));
    s.lit.Append(MeshBuilder::Box({0.05f, 0.05f, length}, color), at * T({0, 0.55f, 0}));
}

void PropKit::BridgeTower(PropSink& s, const M& at, const C& color, const C& light) {
    s.lit.Append(MeshBuilder::Box({0.8f, 11.0f, 0.8f}, color), at * T({0, 5.5f, 0}));
    s.lit.Append(MeshBuilder::Box({1.2f, 0.6f, 1.2f}, Palette::Shade(color, 0.8f)),
                 at * T({0, 11.2f, 0}));
    s.glow.Append(MeshBuilder::Box({0.3f, 0.3f, 0.3f}, light), at * T({0, 11.7f, 0}));
    // Stay cables down to the deck, fore and aft.
    for (float dir : {-1.0f, 1.0f}) {
        for (int k = 1; k <= 2; ++k) {
            const float reach = 3.2f * static_cast<float>(k);
            // Height 9 and the reach form a right triangle whose long side is the cable, 81 being
            // 9 squared. A reach of 3.2 gives a length of about 9.55 and a tilt of 19.6 degrees;
            // 6.4 gives 11.04 and 35.4. If the height changes, this line, the tilt and the centre
            // height below must change together.
            const float len = std::sqrt(reach * reach + 81.0f);
            const float tilt = glm::degrees(std::atan2(reach, 9.0f));
            s.lit.Append(MeshBuilder::Box({0.05f, len, 0.05f}, kPropWhite),
                         at * T({0, 1.5f + 4.5f, dir * reach * 0.5f}, {dir * tilt, 0, 0}));
        }
    }
}

void PropKit::Planter(PropSink& s, const M& at, const C& leaves) {
    s.lit.Append(MeshBuilder::Box({1.0f, 0.5f, 1.0f}, Palette::Hex(0x9A9A96)),
                 at * T({0, 0.25f, 0}));
    // The trunk starts at 0.45, inside the box that ends at 0.5, and its top at 1.75 is hidden in
    // the crown.
    s.lit.Append(MeshBuilder::Cylinder(0.08f, 1.3f, 5, kWood), at * T({0, 1.1f, 0}));
    s.lit.Append(MeshBuilder::Icosahedron(0.7f, leaves), at * T({0, 2.0f, 0}, {0, 30, 0}));
}

void PropKit::Arch(PropSink& s, const M& at, float span, const C& cloth, const C& pole) {
    for (float x : {-span * 0.5f, span * 0.5f})
        s.lit.Append(MeshBuilder::Box({0.3f, 4.2f, 0.3f}, pole), at * T({x, 2.1f, 0}));
    // The extra 0.3 is one pole's width, so the cloth ends level with the outer faces of both
    // poles. The arch spans x, unlike Banner, which spans z.
    s.lit.Append(MeshBuilder::Box({span + 0.3f, 0.9f, 0.16f}, cloth), at * T({0, 3.8f, 0}));
    s.lit.Append(MeshBuilder::Box({span * 0.6f, 0.22f, 0.18f}, kPropWhite), at * T({0, 3.8f, 0}));
}

void PropKit::Buoy(PropSink& s, const M& at, const C& color) {
    // The float dips 0.05 below y 0, and the cone starts at 0.45, right where it ends.
    s.lit.Append(MeshBuilder::Cylinder(0.35f, 0.5f, 7, color), at * T({0, 0.2f, 0}));
    s.lit.Append(MeshBuilder::Cone(0.3f, 0.7f, 7, kPropWhite), at * T({0, 0.8f, 0}));
}

void PropKit::Sign(PropSink& s, const M& at, const C& board, const C& glow, bool neon) {
    for (float z : {-0.9f, 0.9f})
        s.lit.Append(MeshBuilder::Box({0.1f, 2.6f, 0.1f}, kMetal), at * T({0, 1.3f, z}));
    s.lit.Append(MeshBuilder::Box({0.12f, 1.1f, 2.4f}, board), at * T({0, 2.6f, 0}));
    Mesh strip = MeshBuilder::Box({0.14f, 0.16f, 2.0f}, glow);
    // A neon sign gets two strips in the glow mesh, 0.25 above and below the board's middle; a
    // plain one gets a single lit strip across it. The strip is 0.02 thicker than the board, so it
    // shows on both faces.
    if (neon) {
        s.glow.Append(strip, at * T({0, 2.85f, 0}));
        s.glow.Append(strip, at * T({0, 2.35f, 0}));
    } else {
        s.lit.Append(strip, at * T({0, 2.6f, 0}));
    }
}

}  // namespace assets
