/*
 * Turns a PieceRecipe into an object template for a stretch of track. Template() runs Prebuild
 * once to make the meshes, with the props baked separately for each mirror side; Build then runs
 * for every object made from the template and only assembles scene objects around those shared
 * meshes. CentreX and HeadingDeg describe the path, and the surfaces, path points and props all
 * take their place from it, so they stay aligned on a bend. Materials are shared between all
 * pieces, so changing one changes every piece that uses it.
 */
#include "assets/piece_builder.h"

#include <cmath>

#include "assets/palette.h"
#include "assets/segment_props.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "sim/rotate.h"
#include "sim/track_segment.h"

namespace assets {
namespace {

using platform::SceneObject;
using platform::World;
using platform::render::Material;
using platform::render::Mesh;
using PieceMeshPtr = std::shared_ptr<const Mesh>;
constexpr float kPi = 3.14159265f;

// Flat surfaces: drawn before everything else, so the painter's order never lets a far patch of
// grass cover a near stretch of road. Ground and road lie side by side and share a queue; the
// markings painted on the road come after them.
std::shared_ptr<Material> SurfaceMaterial(bool markings) {
    static std::shared_ptr<Material> mats[2];
    std::shared_ptr<Material>& slot = mats[markings ? 1 : 0];
    if (!slot) {
        slot = std::make_shared<Material>("Lit/VertexColor");
        slot->doubleSided = true;
        slot->renderQueue = markings ? 1920 : 1900;
    }
    return slot;
}

std::shared_ptr<Material> PropMaterial(bool glow) {
    static auto lit = std::make_shared<Material>("Lit/VertexColor");
    static auto unlit = std::make_shared<Material>("Unlit/VertexColor");
    return glow ? unlit : lit;
}

// Hashes the seed and two indices into a value from -1 to 1 (h % 1000 runs from 0 to 999). There
// is no random state, so a piece of the same name gets the same shading in every run.
float Jitter(uint32_t seed, int i, int j) {
    uint32_t h =
        seed ^ (static_cast<uint32_t>(i) * 73856093u) ^ (static_cast<uint32_t>(j) * 19349663u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000) / 999.0f * 2 - 1;
}

struct Frame {
    glm::vec3 centre, side;  // side: unit vector to the right, across the road
};

// The side vector is the path direction turned a quarter to the right: heading 0 gives (1, 0, 0),
// and a heading to the right tips it towards -z, so it stays square to the path.
Frame FrameAt(const PieceRecipe& recipe, float z) {
    const float heading = glm::radians(PieceBuilder::HeadingDeg(recipe, z));
    return {{PieceBuilder::CentreX(recipe, z), 0, z}, {std::cos(heading), 0, -std::sin(heading)}};
}

// Corners in the order that makes the face point up: (x0, za), (x0, zb), (x1, zb), (x1, za).
void Quad(Mesh& m, const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& b1,
          const glm::vec3& a1, const glm::vec4& color) {
    // The base is read before the corners are added, since the mesh may already hold other quads.
    // Corners are not shared between quads, which lets neighbouring cells keep separate flat
    // colours.
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (const glm::vec3& p : {a0, b0, b1, a1}) {
        m.positions.push_back(p);
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Surfaces(const PieceRecipe& recipe, Mesh out[3]) {
    const uint32_t seed = Palette::NameHash(recipe.name);
    // A bend needs enough cells to look smooth: at least 6, or one per gap between path points, so
    // 9 points give 8. A straight piece makes do with 3.
    const int cells = recipe.bend != 0 ? std::max(6, recipe.points - 1) : 3;
    int bandIndex = 0;
    for (const Band& band : recipe.bands) {
        ++bandIndex;
        // Dashes are cut along z; plain bands take one cell per step.
        std::vector<std::pair<float, float>> spans;
        if (band.dash > 0) {
            // Starting half a dash in makes the gaps continue across pieces. With length 12 and
            // dash 2 the dashes run 1-3, 5-7 and 9-11, leaving 1 at each end, which adds up to a
            // full gap of 2 at the joint. A dash reaching past the end is cut there.
            for (float z = band.dash * 0.5f; z < recipe.length; z += band.dash * 2)
                spans.emplace_back(z, std::min(recipe.length, z + band.dash));
        } else {
            // A band may ask for more cells than the path needs but not for fewer, so it cannot
            // cut the corners of a bend.
            const int n = band.cells > 0 ? std::max(band.cells, cells) : cells;
            for (int i = 0; i < n; ++i)
                spans.emplace_back(recipe.length * i / n, recipe.length * (i + 1) / n);
        }
        int cell = 0;
        for (auto [za, zb] : spans) {
            const Frame fa = FrameAt(recipe, za), fb = FrameAt(recipe, zb);
            const glm::vec3 up(0, band.y, 0);
            const float shade = 1 + band.jitter * Jitter(seed, bandIndex, cell);
            const glm::vec4 base =
                band.altColor.a > 0 && cell % 2 == 1 ? band.altColor : band.color;
            ++cell;
            // A plain cell's far edge uses the same z, and so the same frame, as the next cell's
            // near edge, so the strip has no cracks on a bend. The face points up only while x0 is
            // less than x1.
            Quad(out[band.layer], fa.centre + fa.side * band.x0 + up,
                 fb.centre + fb.side * band.x0 + up, fb.centre + fb.side * band.x1 + up,
                 fa.centre + fa.side * band.x1 + up, Palette::Shade(base, shade));
        }
    }
}

PieceMeshPtr SharePieceMesh(Mesh m) {
    return std::make_shared<const Mesh>(std::move(m));
}

platform::MeshRenderer* Surface(World& w, SceneObject* parent, const char* name,
                                const PieceMeshPtr& mesh, bool markings) {
    SceneObject* o = w.CreateObject(name, &parent->transform());
    auto* r = o->AddComponent<platform::MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(SurfaceMaterial(markings));
    return r;
}

struct Built {
    PieceMeshPtr ground, marks;  // marks: null when the piece has none
    PieceMeshPtr lit[2], glow[2];
    std::vector<PieceLayout::Spinner> spinners;  // unmirrored placement
};

Built Prebuild(const PieceRecipe& recipe) {
    Built b;
    Mesh surfaces[3];
    Surfaces(recipe, surfaces);
    // Ground and road use the same material, so they become one mesh with one renderer. Markings
    // stay apart because they need the later render queue.
    surfaces[0].Append(surfaces[1]);
    b.ground = SharePieceMesh(std::move(surfaces[0]));
    if (!surfaces[2].indices.empty()) b.marks = SharePieceMesh(std::move(surfaces[2]));
    for (int side = 0; side < 2; ++side) {
        // The recipe's layout function runs once per side on a fresh layout, so it must place the
        // same props both times. Index 0 is the unmirrored side, index 1 the mirrored one.
        PieceLayout layout;
        layout.mirror = side == 0 ? 1.0f : -1.0f;
        layout.centre = [&recipe](float z) { return PieceBuilder::CentreX(recipe, z); };
        if (recipe.layout) recipe.layout(layout);
        b.lit[side] = SharePieceMesh(std::move(layout.sink.lit));
        b.glow[side] = SharePieceMesh(std::move(layout.sink.glow));
        if (side == 0) b.spinners = std::move(layout.spinners);
    }
    return b;
}

SceneObject* Build(World& w, const PieceRecipe& recipe, const Built& b) {
    SceneObject* root = w.CreateObject(recipe.name);
    SceneObject* path = w.CreateObject("Path", &root->transform());
    // Points are spread evenly with both ends included: 3 points on a length of 12 stand at z = 0,
    // 6 and 12. A recipe needs at least 2 points, as the divisor is points - 1.
    for (int k = 0; k < recipe.points; ++k) {
        const float z =
            recipe.length * static_cast<float>(k) / static_cast<float>(recipe.points - 1);
        SceneObject* p = w.CreateObject("P" + std::to_string(k), &path->transform());
        p->transform().SetLocalPosition({PieceBuilder::CentreX(recipe, z), 0, z});
        p->transform().SetLocalEulerAngles({0, PieceBuilder::HeadingDeg(recipe, z), 0});
    }
    SceneObject* objects = w.CreateObject("ObjectRoot", &root->transform());
    auto* props = objects->AddComponent<SegmentProps>();
    props->length = recipe.length;
    props->renderers.emplace_back(Surface(w, root, "Ground", b.ground, false));
    if (b.marks) props->renderers.emplace_back(Surface(w, root, "Marks", b.marks, true));
    // SegmentProps receives both sides' meshes, while the renderers below start out with side 0.
    for (int side = 0; side < 2; ++side) {
        props->lit[side] = b.lit[side];
        props->glow[side] = b.glow[side];
    }
    auto* lit = objects->AddComponent<platform::MeshRenderer>();
    lit->mesh = b.lit[0];
    lit->SetSharedMaterial(PropMaterial(false));
    props->litRenderer = lit;
    props->renderers.emplace_back(lit);
    // One side having glowing parts is enough to create the renderer, since the piece may be shown
    // with either side's mesh.
    if (!b.glow[0]->indices.empty() || !b.glow[1]->indices.empty()) {
        SceneObject* glowObj = w.CreateObject("Glow", &objects->transform());
        auto* glow = glowObj->AddComponent<platform::MeshRenderer>();
        glow->mesh = b.glow[0];
        glow->SetSharedMaterial(PropMaterial(true));
        props->glowRenderer = glow;
        props->renderers.emplace_back(glow);
    }
    // The glow holder sits at the root's origin, so the mirror flip of the spinners leaves it be.
    for (const auto& s : b.spinners) {
        SceneObject* hub = w.CreateObject("Sails", &objects->transform());
        hub->transform().SetLocalPosition(s.position);
        auto* r = hub->AddComponent<platform::MeshRenderer>();
        r->mesh = s.mesh;
        r->SetSharedMaterial(PropMaterial(false));
        hub->AddComponent<game::Rotate>()->speed = s.speed;
        props->renderers.emplace_back(r);
    }

    auto* seg = root->AddComponent<game::TrackSegment>();
    seg->pathParent = path;
    seg->objectRoot = objects;
    return root;
}

}  // namespace

// Half a cosine wave carries the centre line from 0 to the full bend: with bend 4 and length 12, x
// is 0 at z = 0, 2 at z = 6 and 4 at z = 12. It is level at both ends, so neighbouring pieces join
// without a kink.
float PieceBuilder::CentreX(const PieceRecipe& recipe, float z) {
    if (recipe.bend == 0 || recipe.length <= 0) return 0;
    return recipe.bend * 0.5f * (1 - std::cos(kPi * z / recipe.length));
}

// The angle comes from the derivative of CentreX, so the two must change together. For bend 4 and
// length 12 the slope peaks at z = 6 with about 0.52, a heading of about 27.6 degrees; at the ends
// it is 0.
float PieceBuilder::HeadingDeg(const PieceRecipe& recipe, float z) {
    if (recipe.bend == 0 || recipe.length <= 0) return 0;
    const float slope =
        recipe.bend * 0.5f * kPi / recipe.length * std::sin(kPi * z / recipe.length);
    return glm::degrees(std::atan(slope));
}

// The mirror applies to the sum, so the bend flips along with the offset: centre 2 and x 3 give 5,
// or -5 when mirrored.
glm::vec3 PieceLayout::Point(float x, float z, float y) const {
    return {mirror * (centre(z) + x), y, z};
}

// The yaw changes sign with the mirror, so a turned prop keeps its angle relative to the road.
glm::mat4 PieceLayout::At(float x, float z, float yawDeg, float scale) const {
    const glm::vec3 p = Point(x, z);
    return PropKit::Place(p.x, p.z, mirror * yawDeg, scale);
}

glm::mat4 PieceLayout::FacingRoad(float x, float z, float scale) const {
    const glm::vec3 p = Point(x, z);
    // Local +x towards the centre line: a prop right of the road turns round.
    const float roadX = mirror * centre(z);
    // Both sides of the comparison are already mirrored. With centre 2, x 3 and mirror -1 the prop
    // is at -5 and the road at -2, so the prop now stands left of the road and keeps yaw 0.
    return PropKit::Place(p.x, p.z, p.x > roadX ? 180.0f : 0.0f, scale);
}

glm::mat4 PieceLayout::AwayFromRoad(float x, float z, float scale) const {
    const glm::vec3 p = Point(x, z);
    const float roadX = mirror * centre(z);
    return PropKit::Place(p.x, p.z, p.x > roadX ? 0.0f : 180.0f, scale);
}

// The meshes are made here, at registration, not when a piece is created. The recipe is copied
// because Build still reads it later, when the caller's own may be gone; the lambda's shared
// pointers keep the copy and the meshes alive as long as the template holds it.
std::shared_ptr<platform::ObjectTemplate> PieceBuilder::Template(const PieceRecipe& recipe) {
    auto built = std::make_shared<const Built>(Prebuild(recipe));
    auto copy = std::make_shared<const PieceRecipe>(recipe);
    return std::make_shared<platform::ObjectTemplate>(
        [copy, built](World& w) { return Build(w, *copy, *built); });
}

}  // namespace assets
