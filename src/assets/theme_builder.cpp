#include "assets/theme_builder.h"

#include <algorithm>
#include <cmath>

#include "assets/distant_view.h"
#include "assets/palette.h"
#include "assets/piece_builder.h"
#include "assets/scenery.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "sim/cloud.h"

namespace assets {
namespace {

using glm::vec3;
using glm::vec4;
using platform::render::Mesh;
using platform::render::MeshBuilder;

// A puff of three to five lumps, flat underneath.
Mesh CloudMesh(int variant, const vec4& color) {
    Scatter r(500 + static_cast<uint32_t>(variant));
    Mesh m;
    const int lumps = 3 + variant % 3;
    for (int i = 0; i < lumps; ++i) {
        const float x = (static_cast<float>(i) - (lumps - 1) * 0.5f) * 2.1f + r.Range(-0.4f, 0.4f);
        const float size = r.Range(1.6f, 2.5f) * (i == lumps / 2 ? 1.25f : 1.0f);
        m.Append(MeshBuilder::Icosahedron(size, Palette::Shade(color, r.Range(0.96f, 1.04f))),
                 MeshBuilder::Trs({x, size * 0.35f, r.Range(-0.6f, 0.6f)},
                                  platform::math::Euler(0, r.Range(0, 360), 0), {1.2f, 0.75f, 1}));
    }
    // The wisps are laid flat across the puff, seen from the track: one copy of the texture
    // spans its width and height, and the scrolling offset moves them sideways.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec3 span = glm::max(hi - lo, glm::vec3(1e-3f));
    m.uvs.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i)
        m.uvs[i] = {(m.positions[i].x - lo.x) / span.x, (m.positions[i].y - lo.y) / span.y};
    return m;
}

// Soft light and shade streaks that repeat seamlessly from left to right, so a scrolling cloud
// shows no seam: whole periods of sines across the width.
std::shared_ptr<platform::render::Texture> CloudWisps() {
    constexpr int kW = 64, kH = 32;
    platform::render::Image img(kW, kH);
    constexpr float kTau = 6.2831853f;
    for (int y = 0; y < kH; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kH;
        for (int x = 0; x < kW; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kW;
            const float w = 0.5f * std::sin(kTau * (2 * u + 0.35f * std::sin(kTau * v))) +
                            0.3f * std::sin(kTau * (3 * u + 1.5f * v)) +
                            0.2f * std::sin(kTau * (5 * u - v));
            const float shade = std::clamp(0.9f + 0.09f * w, 0.0f, 1.0f);
            const auto c = static_cast<uint8_t>(shade * 255 + 0.5f);
            img.Set(x, y, {c, c, c, 255});
        }
    }
    return std::make_shared<platform::render::Texture>(std::move(img));
}

std::shared_ptr<const platform::ObjectTemplate> CloudTemplate(int variant, const vec4& color) {
    auto mesh = std::make_shared<const Mesh>(CloudMesh(variant, color));
    static auto material = [] {
        auto m = std::make_shared<platform::render::Material>("Lit/VertexColor");
        m->renderQueue = 1600;  // behind the track and its props, in front of the backdrop
        // Lit from above, but never grey: the undersides keep most of their brightness.
        m->SetColor("_Color", {1.45f, 1.45f, 1.5f, 1});
        m->SetTexture("_MainTex", CloudWisps());
        return m;
    }();
    return std::make_shared<platform::ObjectTemplate>([mesh](platform::World& w) {
        platform::SceneObject* o = w.CreateObject("Cloud");
        auto* r = o->AddComponent<platform::MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(material);
        auto* cloud = o->AddComponent<game::Cloud>();
        cloud->_renderer = r;
        cloud->_scrollSpd = 0.05f;
        return o;
    });
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<game::ThemeData> ThemeBuilder::Build(const ThemeLook& look) {
    auto theme = std::make_shared<game::ThemeData>();
    theme->themeName = LastPart(look.path);
    for (const ZoneRecipe& z : Scenery::Zones(look)) {
        game::ThemeZone zone;
        zone.length = z.length;
        for (const PieceRecipe& p : z.pieces)
            zone.segmentTemplates.push_back(PieceBuilder::Template(p));
        theme->zones.push_back(std::move(zone));
    }
    for (int v = 0; v < 3; ++v) theme->cloudTemplates.push_back(CloudTemplate(v, look.air.cloud));
    // Clouds sit high and well out to the sides, spaced along the track.
    theme->cloudMinimumDistance = {0, 13, 14};
    theme->cloudSpread = {44, 5, 10};
    theme->cloudNumber = 10;
    theme->skyMesh = std::make_shared<const Mesh>(DistantView::SkyMesh(look));
    theme->distantViewTemplate = DistantView::Template(look);
    theme->UIGroundMesh =
        std::make_shared<const Mesh>(MeshBuilder::Plane(4, 4, DistantView::FarGround(look)));
    const vec3 fog = look.air.fogColor;
    theme->fogColor = {fog.r, fog.g, fog.b, 1};
    return theme;
}

}  // namespace assets
