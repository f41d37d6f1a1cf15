/*
 * Builds the far scenery of a theme as vertex-coloured meshes and wraps them in a template.
 * Template calls Backdrop, GroundDisc and Apron once, up front, and its lambda then creates the
 * scene objects around those shared meshes each time it runs. Backdrop picks one biome builder,
 * which places shapes through Ring around the origin with a seeded Scatter. Shapes that shine go
 * to a second mesh, since they are drawn with an unlit material. SkyMesh stands apart from the
 * template and is called on its own.
 */
#include "assets/distant_view.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "assets/camera_follower.h"
#include "assets/palette.h"
#include "assets/scenery.h"
#include "assets/start_apron.h"
#include "assets/theme_atmosphere.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace assets {
namespace {

using glm::vec3;
using glm::vec4;
using platform::render::Material;
using platform::render::Mesh;
using platform::render::MeshBuilder;
constexpr float kViewTwoPi = 6.2831853f;

// Angle 0 lies straight ahead on +z and grows towards +x, so 0.35 is about 20 degrees to the
// right. yawDeg turns the shape about its own axis; passing the ring angle in degrees makes a box
// face the centre.
glm::mat4 Ring(float radius, float angle, float y, float yawDeg, const vec3& scale) {
    return MeshBuilder::Trs({radius * std::sin(angle), y, radius * std::cos(angle)},
                            platform::math::Euler(0, yawDeg, 0), scale);
}

void Meadow(Mesh& m, Scatter& r) {
    // Eighteen peaks stand 20 degrees apart, each shifted by up to 6, so they look irregular yet
    // leave no wide gap. A unit cone scaled to height h and centred at h / 2 has its foot at y =
    // 0.
    for (int i = 0; i < 18; ++i) {
        const float a = kViewTwoPi * (i + r.Range(-0.3f, 0.3f)) / 18;
        const float h = r.Range(10, 22);
        m.Append(
            MeshBuilder::Cone(
                1, 1, 6, Palette::Mix(Palette::Hex(0x6F86A8), Palette::Hex(0x8EA0BC), r.Next())),
            Ring(190, a, h * 0.5f, r.Range(0, 60), {r.Range(22, 34), h, r.Range(18, 26)}));
        // The cap is 0.28 h tall and centred at 0.86 h, so it spans 0.72 h to h: for a peak of 20
        // that is 14.4 to 20.
        m.Append(MeshBuilder::Cone(1, 1, 6, Palette::Hex(0xF2F4F8)),
                 Ring(190 - 1.2f, a, h * 0.86f, r.Range(0, 60), {7, h * 0.28f, 6}));
    }
    // Hills are centred at y = 0, so only their upper halves rise above the ground.
    for (int i = 0; i < 22; ++i) {
        const float a = kViewTwoPi * (i + r.Range(-0.4f, 0.4f)) / 22;
        m.Append(
            MeshBuilder::Icosahedron(
                1, Palette::Mix(Palette::Hex(0x4E8E44), Palette::Hex(0x6FAA55), r.Next())),
            Ring(160, a, 0, r.Range(0, 90), {r.Range(18, 28), r.Range(4, 9), r.Range(12, 18)}));
    }
}

void Harbor(Mesh& m, Mesh& glow, Scatter& r, bool lampsOn, const vec4& lamp) {
    for (int i = 0; i < 9; ++i) {
        const float a = kViewTwoPi * (i + r.Range(-0.3f, 0.3f)) / 9;
        m.Append(MeshBuilder::Icosahedron(
                     1, Palette::Mix(Palette::Hex(0x4F8A50), Palette::Hex(0x6E9A5A), r.Next())),
                 Ring(r.Range(150, 185), a, 0, r.Range(0, 90),
                      {r.Range(18, 34), r.Range(5, 11), r.Range(10, 16)}));
    }
    // A lighthouse ahead and to the right, and a town on the far shore.
    const glm::mat4 at = Ring(130, 0.35f, 0, 0, vec3(1));
    // The lighthouse parts stack up in its own space: tower 0 to 14, lantern box 14.05 to 15.35,
    // roof 15.25 to 17.75. Changing the tower's height means moving the other two.
    m.Append(MeshBuilder::Cylinder(2.2f, 14, 8, Palette::Hex(0xF2F0EA)),
             at * MeshBuilder::Trs({0, 7, 0}));
    for (float y : {3.0f, 9.0f})
        m.Append(MeshBuilder::Cylinder(2.25f, 2.2f, 8, Palette::Hex(0xD8453A)),
                 at * MeshBuilder::Trs({0, y, 0}));
    m.Append(MeshBuilder::Cone(2.4f, 2.5f, 8, Palette::Hex(0xD8453A)),
             at * MeshBuilder::Trs({0, 16.5f, 0}));
    // The lantern belongs to the glow mesh by day too, then in a fixed pale colour instead of the
    // lamp's.
    glow.Append(MeshBuilder::Box({2.6f, 1.3f, 2.6f}, lampsOn ? lamp : Palette::Hex(0xFFF2C0)),
                at * MeshBuilder::Trs({0, 14.7f, 0}));
    for (int i = 0; i < 16; ++i) {
        const float a = -0.7f + 0.06f * static_cast<float>(i);
        const float h = r.Range(3, 8);
        m.Append(MeshBuilder::Box({6, h, 6}, Palette::Kit(i * 5).x > 0.5f ? Palette::Hex(0xE8DCC8)
                                                                          : Palette::Hex(0xC8D0D8)),
                 Ring(175, a, h * 0.5f + 0.5f, glm::degrees(a), vec3(1)));
        // Every third house, starting with the second, stays dark. The lamp box is 6.2 deep at
        // radius 174.5, so it reaches in to 171.4 while the wall stands at 172; its far side at
        // 177.6 stays hidden inside the house.
        if (lampsOn && i % 3 != 1)
            glow.Append(MeshBuilder::Box({4.5f, 1, 6.2f}, lamp),
                        Ring(174.5f, a, h * 0.6f, glm::degrees(a), vec3(1)));
    }
}

void Canyon(Mesh& m, Scatter& r) {
    // The half step keeps mesas off angle 0: the first is centred between 5.6 and 16.9 degrees to
    // the right, the last between the same angles to the left.
    for (int i = 0; i < 16; ++i) {
        // Straight ahead the pass stays open.
        const float a = kViewTwoPi * (i + 0.5f + r.Range(-0.25f, 0.25f)) / 16;
        const float h = r.Range(14, 30);
        const vec4 c = Palette::Mix(Palette::Hex(0xB0553A), Palette::Hex(0xC8714A), r.Next());
        // Radius, height and colour are drawn once and kept, because the cap must sit on this same
        // mesa: its slab runs from h to h + 1.2.
        const float radius = r.Range(140, 185);
        m.Append(MeshBuilder::Cylinder(1, 1, 7, c),
                 Ring(radius, a, h * 0.5f, r.Range(0, 60), {r.Range(14, 26), h, r.Range(10, 18)}));
        m.Append(
            MeshBuilder::Cylinder(1, 1, 7, Palette::Shade(c, 1.12f)),
            Ring(radius, a, h + 0.6f, r.Range(0, 60), {r.Range(15, 24), 1.2f, r.Range(11, 16)}));
    }
    for (int i = 0; i < 10; ++i) {
        const float a = kViewTwoPi * (i + 0.5f) / 10;
        m.Append(MeshBuilder::Icosahedron(1, Palette::Hex(0xD08A58)),
                 Ring(115, a, 0, r.Range(0, 90), {r.Range(18, 30), r.Range(3, 6), 12}));
    }
}

void Skyline(Mesh& m, Mesh& glow, Scatter& r, bool lampsOn, const vec4& lamp) {
    const vec4 walls[] = {Palette::Hex(0x8A96A8), Palette::Hex(0xA0A8B8), Palette::Hex(0x7A8494),
                          Palette::Hex(0xB8B0A8)};
    // Forty towers take 9 degrees each. The draws for lit floors come from the same stream, so a
    // lit skyline places its towers differently from an unlit one.
    for (int i = 0; i < 40; ++i) {
        const float a = kViewTwoPi * (i + r.Range(-0.2f, 0.2f)) / 40;
        const float h = r.Range(18, 62), w = r.Range(8, 14);
        const float radius = r.Range(135, 165);
        m.Append(MeshBuilder::Box({w, h, w}, walls[r.Pick(4)]),
                 Ring(radius, a, h * 0.5f, glm::degrees(a), vec3(1)));
        // Floors start at 6 and step by 9 while they stay more than 3 below the roof: a tower of
        // 30 gets 6, 15 and 24, each lit with a 60 percent chance. The strips float 0.05 in front
        // of the wall, so the two surfaces do not coincide.
        if (lampsOn) {
            // Lit floors facing the city centre.
            for (float y = 6; y < h - 3; y += 9)
                if (r.Next() < 0.6f)
                    glow.Append(MeshBuilder::Box({w * 0.7f, 1.6f, 0.3f}, lamp),
                                Ring(radius - w * 0.5f - 0.2f, a, y, glm::degrees(a), vec3(1)));
        }
    }
}

std::shared_ptr<Material> Mat(const char* shader, int queue, bool twoSided = false) {
    auto m = std::make_shared<Material>(shader);
    m->renderQueue = queue;
    m->doubleSided = twoSided;
    return m;
}

platform::SceneObject* Part(platform::World& w, platform::SceneObject* parent, const char* name,
                            std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> mat) {
    platform::SceneObject* o = w.CreateObject(name, &parent->transform());
    auto* r = o->AddComponent<platform::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return o;
}

// A disc in the x-y plane whose front faces -z (like MeshBuilder::Quad).
Mesh Fan(float radius, int segments, const vec4& color) {
    Mesh m;
    m.positions.push_back(vec3(0));
    m.colors.push_back(color);
    for (int k = 0; k < segments; ++k) {
        const float a = kViewTwoPi * static_cast<float>(k) / static_cast<float>(segments);
        m.positions.push_back({radius * std::cos(a), radius * std::sin(a), 0});
        m.colors.push_back(color);
    }
    for (int k = 0; k < segments; ++k) {
        const auto a = static_cast<uint32_t>(1 + k),
                   b = static_cast<uint32_t>(1 + (k + 1) % segments);
        m.indices.insert(m.indices.end(), {0u, b, a});
    }
    return m;
}

// The ground from where the track's own ground ends out to the horizon, in narrow rings: the
// fog is worked out per corner, and a ring narrow enough keeps each face one colour (which the
// software rasteriser fills fastest); past the fog's end one wide ring does.
Mesh GroundDisc(const vec4& color) {
    std::vector<float> radii;
    for (float r = 70; r < 262; r += 12) radii.push_back(r);
    radii.push_back(480);
    constexpr int kSegments = 28;
    Mesh m;
    // Radii go 70, 82 and so on to 250, then 480, which makes 16 rings. Corners are not shared
    // between faces, so each face adds four vertices and six indices.
    for (size_t ring = 0; ring + 1 < radii.size(); ++ring) {
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = kViewTwoPi * k / kSegments, a1 = kViewTwoPi * (k + 1) / kSegments;
            const float r0 = radii[ring], r1 = radii[ring + 1];
            const auto base = static_cast<uint32_t>(m.positions.size());
            for (auto [r, a] :
                 {std::pair{r0, a0}, std::pair{r1, a0}, std::pair{r1, a1}, std::pair{r0, a1}}) {
                m.positions.push_back({r * std::sin(a), -0.06f, r * std::cos(a)});
                m.colors.push_back(color);
            }
            // Seen from above: corners clockwise.
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return m;
}

// Behind the start: the far ground, and for a race the course running on back to the edge.
Mesh Apron(const ThemeLook& look) {
    Mesh m;
    const vec4 ground = DistantView::FarGround(look);
    // Each band is 60 long and centred at z = -29.5, so it runs from -59.5 to 0.5, a little past
    // the start. At y = -0.04 it lies just above the far ground at -0.06.
    auto band = [&](float x0, float x1, const vec4& c) {
        Mesh b = MeshBuilder::Plane(x1 - x0, 60, c, 1, 3);
        m.Append(b, MeshBuilder::Trs({(x0 + x1) * 0.5f, -0.04f, -29.5f}));
    };
    if (look.race) {
        // The lane count is read now, while the mesh is built, so it must be set before Template
        // is called; a later change does not reach this mesh.
        const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
        band(-36, -half, ground);
        band(-half, half, DistantView::Course(look));
        band(half, 36, ground);
    } else {
        band(-36, 36, ground);
    }
    m.normals.clear();
    return m;
}

}  // namespace

glm::vec4 DistantView::Course(const ThemeLook& look) {
    switch (look.biome) {
        case Biome::Meadow:
            return Palette::Hex(0xC9573F);
        case Biome::Harbor:
            return Palette::Hex(0xB98A5A);
        case Biome::Canyon:
            return Palette::Hex(0x8E8A86);
        case Biome::Skyline:
            return Palette::Hex(0x4A4D55);
    }
    return Palette::Hex(0xC9573F);
}

// Template uses this colour for the ground disc and for the apron's ground bands, so the two meet
// in one colour.
glm::vec4 DistantView::FarGround(const ThemeLook& look) {
    switch (look.biome) {
        case Biome::Meadow:
            return look.race ? Palette::Hex(0x5FAE48) : Palette::Hex(0x4F9A3F);
        case Biome::Harbor:
            return Palette::Hex(0x2F7FB5);
        case Biome::Canyon:
            return Palette::Hex(0xC97A48);
        case Biome::Skyline:
            return look.race ? Palette::Hex(0x2A5F8F) : Palette::Hex(0x7C8076);
    }
    return Palette::Hex(0x4F9A3F);
}

Mesh DistantView::Backdrop(const ThemeLook& look, Mesh* glow) {
    Mesh m, g;
    // The seed depends on the biome alone, so the race flag and the lighting do not change it.
    Scatter r(Palette::NameHash(ThemeLook::BiomeName(look.biome)));
    switch (look.biome) {
        case Biome::Meadow:
            Meadow(m, r);
            break;
        case Biome::Harbor:
            Harbor(m, g, r, look.air.lampsOn, look.air.lampLight);
            break;
        case Biome::Canyon:
            Canyon(m, r);
            break;
        case Biome::Skyline:
            Skyline(m, g, r, look.air.lampsOn, look.air.lampLight);
            break;
    }
    // Meadow and Canyon leave g empty, yet the caller's mesh is still overwritten. A null glow
    // just drops the lights.
    if (glow) *glow = std::move(g);
    return m;
}

Mesh DistantView::SkyMesh(const ThemeLook& look) {
    const Atmosphere& a = look.air;
    Mesh m;
    const float az = glm::radians(a.sunAzimuthDeg), el = glm::radians(a.sunElevationDeg);
    // Azimuth turns from +z towards +x, and the result has length 1: azimuth 0 and elevation 30
    // give (0, 0.5, 0.87). An elevation of 90 must be avoided, as dir would then be parallel to
    // the up vector used for face.
    const vec3 dir(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    // Fans face the holder's origin (the camera): +z turned onto the direction, front towards -z.
    const glm::quat face = glm::quatLookAtLH(dir, vec3(0, 1, 0));
    m.Append(Fan(1.55f, 16, vec4(vec3(a.sun), 0.12f)), MeshBuilder::Trs(dir * 21.5f, face));
    m.Append(Fan(1.08f, 16, vec4(vec3(a.sun), 0.26f)), MeshBuilder::Trs(dir * 21.0f, face));
    m.Append(Fan(a.stars ? 0.62f : 0.8f, 16, a.sun), MeshBuilder::Trs(dir * 20.0f, face));
    if (a.stars) {
        // A fixed seed gives the same stars in every look that has them. They cover only the sky
        // ahead, about 74 degrees to each side and 6 to 63 degrees up, at distance 22, behind the
        // sun or moon.
        Scatter r(977);
        for (int i = 0; i < 70; ++i) {
            const float sa = r.Range(-1.3f, 1.3f), se = r.Range(0.1f, 1.1f);
            const vec3 d(std::sin(sa) * std::cos(se), std::sin(se), std::cos(sa) * std::cos(se));
            const float size = r.Range(0.06f, 0.13f);
            m.Append(MeshBuilder::Quad(size, size, vec4(1, 1, 0.95f, r.Range(0.45f, 1.0f))),
                     MeshBuilder::Trs(d * 22.0f, glm::quatLookAtLH(d, vec3(0, 1, 0))));
        }
    }
    m.normals.clear();
    return m;
}

std::shared_ptr<platform::ObjectTemplate> DistantView::Template(const ThemeLook& look) {
    Mesh glowMesh;
    auto backdrop = std::make_shared<const Mesh>(Backdrop(look, &glowMesh));
    auto glow = std::make_shared<const Mesh>(std::move(glowMesh));
    auto ground = std::make_shared<const Mesh>(GroundDisc(FarGround(look)));
    auto apron = std::make_shared<const Mesh>(Apron(look));
    const bool race = look.race;
    auto startLine = std::make_shared<const Mesh>([&] {
        const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
        Mesh line = MeshBuilder::Plane(2 * half, 0.3f, Palette::Hex(0xF6F4EE));
        // The line covers z from 1.3 to 1.6 and sits 0.012 up, clear of the ground.
        for (auto& p : line.positions) p += vec3(0, 0.012f, 1.45f);
        line.normals.clear();
        return line;
    }());
    // The lambda may run after look is gone, so it captures copies: the flag, the atmosphere and
    // shared pointers to the meshes. Materials are made anew on each run.
    const Atmosphere air = look.air;
    return std::make_shared<platform::ObjectTemplate>([=](platform::World& w) {
        platform::SceneObject* root = w.CreateObject("DistantView");
        root->AddComponent<ThemeAtmosphere>()->air = air;
        // Under everything the track draws: the far ground first, then the backdrop.
        Part(w, root, "FarGround", ground, Mat("Lit/VertexColor", 1400, true));
        platform::SceneObject* apronObj =
            Part(w, root, "StartApron", apron, Mat("Lit/VertexColor", 1400, true));
        apronObj->AddComponent<StartApron>();
        // A race starts at a painted line, just ahead of the figures' feet.
        if (race) Part(w, apronObj, "StartLine", startLine, Mat("Unlit/VertexColor", 1925, true));
        Part(w, root, "Backdrop", backdrop, Mat("Lit/VertexColor", 1500));
        Part(w, root, "BackdropLights", glow, Mat("Unlit/VertexColor", 1510));
        return root;
    });
}

}  // namespace assets
