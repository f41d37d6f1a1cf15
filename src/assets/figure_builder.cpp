/*
 * Turns a FigureLook into meshes once and into scene objects as often as the template is run.
 * Template() calls BuildParts() for the coloured meshes, then returns a template whose callback
 * runs Build(), which creates the pivots, hangs the shared meshes on them and wires up the pose
 * driver, character and animator. Colours are baked into the vertices, so all figures can use one
 * material. Each mesh is modelled around its own pivot, so the offsets in BuildParts() and the
 * pivot positions in Build() have to be changed together.
 */
#include "assets/figure_builder.h"

#include <string>
#include <vector>

#include "assets/figure_animator.h"
#include "assets/figure_pose.h"
#include "assets/palette.h"
#include "platform/anim/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "sim/character.h"
#include "sim/character_accessories.h"

namespace assets {
namespace {

using platform::SceneObject;
using platform::World;
using platform::render::Mesh;
using platform::render::MeshBuilder;
using MeshPtr = std::shared_ptr<const Mesh>;
using glm::vec3;
using glm::vec4;

// Follows from the leg's length: 0.98 - 0.06 (leg pivot) - 0.43 (knee) - 0.48 (sole) leaves 0.01,
// so a straight leg stands about on the ground. Changing a leg offset means changing this too.
constexpr float kHipsHeight = 0.98f;

// The meshes of one look. Left and right limbs use the same mesh, so a limb has to look right on
// both sides.
struct Parts {
    MeshPtr pelvis, chest, head, upperArm, forearm, thigh, shin;
    MeshPtr cap, headband, visor;
};

MeshPtr Share(Mesh m) {
    return std::make_shared<const Mesh>(std::move(m));
}

glm::mat4 At(const vec3& p) {
    return MeshBuilder::Trs(p);
}

// Returns hair in the head's own space, ready to append to the head mesh; Bald gives an empty
// mesh.
Mesh Hair(const FigureLook& look) {
    Mesh m;
    const vec4 c = look.hair;
    switch (look.hairStyle) {
        case HairStyle::Bald:
            break;
        case HairStyle::Short:
            m.Append(MeshBuilder::Sphere(0.162f, 8, 5, c, false),
                     MeshBuilder::Trs({0, 0.225f, -0.03f}, {1, 0, 0, 0}, {1, 0.9f, 1.02f}));
            break;
        case HairStyle::Ponytail:
            m.Append(MeshBuilder::Sphere(0.162f, 8, 5, c, false),
                     MeshBuilder::Trs({0, 0.225f, -0.03f}, {1, 0, 0, 0}, {1, 0.9f, 1.02f}));
            m.Append(MeshBuilder::Box({0.08f, 0.2f, 0.08f}, c),
                     MeshBuilder::Trs({0, 0.14f, -0.18f}, platform::math::Euler(-25, 0, 0)));
            break;
        case HairStyle::Spiky:
            m.Append(MeshBuilder::Sphere(0.16f, 8, 4, c, false),
                     MeshBuilder::Trs({0, 0.23f, -0.03f}, {1, 0, 0, 0}, {1, 0.8f, 1}));
            for (int i = 0; i < 4; ++i) {
                // The four cones stand at x = -0.075, -0.025, 0.025 and 0.075. The roll of -x *
                // 180 tilts them by 13.5, 4.5, -4.5 and -13.5 degrees, so they fan outwards from
                // the middle.
                const float x = -0.075f + 0.05f * static_cast<float>(i);
                m.Append(
                    MeshBuilder::Cone(0.05f, 0.13f, 4, c),
                    MeshBuilder::Trs({x, 0.33f, -0.03f}, platform::math::Euler(-20, 0, -x * 180)));
            }
            break;
    }
    return m;
}

Parts BuildParts(const FigureLook& look) {
    // Bulk widens only the x size of the pelvis and torso boxes; limbs and head keep their size,
    // and Build() moves the shoulders and legs outwards to match.
    const float b = look.bulk;
    const vec4 skin = look.skin, shirt = look.shirt, trim = look.trim, shorts = look.shorts;
    Parts p;

    Mesh pelvis = MeshBuilder::Box({0.31f * b, 0.17f, 0.2f}, shorts);
    p.pelvis = Share(std::move(pelvis));

    Mesh chest = MeshBuilder::Box({0.29f * b, 0.2f, 0.19f}, Palette::Shade(shirt, 0.9f));
    chest.Append(MeshBuilder::Box({0.37f * b, 0.27f, 0.22f}, shirt), At({0, 0.3f, 0}));
    chest.Append(MeshBuilder::Box({0.16f, 0.035f, 0.12f}, trim), At({0, 0.445f, 0.02f}));
    if (look.bib) {
        chest.Append(MeshBuilder::Box({0.19f, 0.16f, 0.02f}, Palette::Hex(0xF6F3EA)),
                     At({0, 0.25f, 0.115f}));
        // Sits 0.007 further forward than the pale plate of the same thickness, so the dark patch
        // shows in front of it.
        chest.Append(MeshBuilder::Box({0.09f, 0.07f, 0.02f}, Palette::Hex(0x2A2A33)),
                     At({0, 0.25f, 0.122f}));
    } else {
        // Slightly wider and deeper than the shirt box (0.38 against 0.37, 0.225 against 0.22), so
        // the band stands out instead of sharing its faces.
        chest.Append(MeshBuilder::Box({0.38f * b, 0.05f, 0.225f}, trim), At({0, 0.2f, 0}));
    }
    p.chest = Share(std::move(chest));

    Mesh head = MeshBuilder::Cylinder(0.055f, 0.12f, 6, skin);
    head.Append(MeshBuilder::Sphere(0.15f, 8, 6, skin, false), At({0, 0.2f, 0}));
    head.Append(MeshBuilder::Box({0.035f, 0.05f, 0.04f}, Palette::Shade(skin, 0.92f)),
                At({0, 0.19f, 0.15f}));
    head.Append(Hair(look));
    p.head = Share(std::move(head));

    Mesh upper;
    if (look.longSleeves) {
        upper = MeshBuilder::Box({0.105f, 0.31f, 0.11f}, shirt);
        upper.Append(MeshBuilder::Box({0.11f, 0.04f, 0.115f}, trim), At({0, -0.08f, 0}));
    } else {
        upper = MeshBuilder::Box({0.115f, 0.13f, 0.12f}, shirt);
        upper.Append(MeshBuilder::Box({0.085f, 0.2f, 0.09f}, skin), At({0, -0.16f, 0}));
    }
    upper.Append(MeshBuilder::Box({0.1f, 0.1f, 0.1f}, look.longSleeves ? shirt : skin),
                 At({0, -0.005f, 0}));
    p.upperArm = Share(std::move(upper));

    Mesh forearm = MeshBuilder::Box({0.085f, 0.25f, 0.085f}, look.longSleeves ? shirt : skin);
    forearm.Append(MeshBuilder::Box({0.08f, 0.09f, 0.075f}, skin), At({0, -0.17f, 0.005f}));
    // Moves sleeve and hand together, so that the mesh hangs from the elbow: the hand, appended at
    // -0.17, ends up at -0.28.
    for (auto& v : forearm.positions) v.y -= 0.11f;
    p.forearm = Share(std::move(forearm));

    Mesh thigh;
    if (look.longPants) {
        thigh = MeshBuilder::Box({0.15f, 0.44f, 0.16f}, shorts);
        // One stripe for each side, since both legs share this mesh.
        for (float x : {-0.077f, 0.077f})
            thigh.Append(MeshBuilder::Box({0.01f, 0.44f, 0.05f}, trim), At({x, 0, 0}));
    } else {
        thigh = MeshBuilder::Box({0.16f, 0.22f, 0.17f}, shorts);
        thigh.Append(MeshBuilder::Box({0.135f, 0.25f, 0.145f}, skin), At({0, -0.2f, 0}));
    }
    // Runs after the appends, so it shifts cloth, stripes and skin alike. With shorts the bare
    // part ends up at -0.2 - 0.1 = -0.3, above the knee pivot at -0.43.
    for (auto& v : thigh.positions) v.y -= look.longPants ? 0.21f : 0.1f;
    p.thigh = Share(std::move(thigh));

    Mesh shin = MeshBuilder::Box({0.12f, 0.36f, 0.13f}, look.longPants ? shorts : skin);
    // Unlike the forearm, only the shin box is shifted. The cuff and shoe are appended afterwards,
    // so their offsets already count from the knee; moving this loop below them would push the
    // shoes down by another 0.18.
    for (auto& v : shin.positions) v.y -= 0.18f;
    shin.Append(MeshBuilder::Box({0.125f, 0.06f, 0.135f}, look.longPants ? shorts : trim),
                At({0, -0.36f, 0}));
    shin.Append(MeshBuilder::Box({0.135f, 0.085f, 0.27f}, look.shoes), At({0, -0.445f, 0.05f}));
    shin.Append(MeshBuilder::Box({0.14f, 0.025f, 0.28f}, Palette::Shade(look.shoes, 0.55f)),
                At({0, -0.48f, 0.05f}));
    p.shin = Share(std::move(shin));

    const vec4 gear = look.kind == FigureKind::Trainer ? shirt : trim;
    Mesh cap = MeshBuilder::Sphere(0.165f, 8, 4, gear, false);
    // Flattens everything below y = 0 into a rim and squashes the rest into a low dome. This has
    // to come before the lift to head height, or the cut would fall in the wrong place, and before
    // the brim is added.
    for (auto& v : cap.positions) v.y = std::max(v.y, 0.0f) * 0.62f;
    for (auto& v : cap.positions) v += vec3(0, 0.245f, -0.005f);
    cap.Append(MeshBuilder::Box({0.22f, 0.025f, 0.15f}, Palette::Shade(gear, 0.8f)),
               At({0, 0.25f, 0.16f}));
    p.cap = Share(std::move(cap));
    // Like the cap and visor, modelled at its final height above the head pivot, so Build() can
    // attach it at offset zero.
    p.headband = Share([&] {
        Mesh m = MeshBuilder::Cylinder(0.157f, 0.045f, 10, trim);
        for (auto& v : m.positions) v += vec3(0, 0.26f, -0.005f);
        return m;
    }());
    p.visor = Share([&] {
        Mesh m = MeshBuilder::Cylinder(0.156f, 0.04f, 10, gear);
        for (auto& v : m.positions) v += vec3(0, 0.255f, -0.005f);
        m.Append(MeshBuilder::Box({0.21f, 0.022f, 0.14f}, Palette::Shade(gear, 0.8f)),
                 At({0, 0.26f, 0.16f}));
        return m;
    }());
    return p;
}

// One material for all figures, created on first use. A property changed on it changes every
// figure.
std::shared_ptr<platform::render::Material> FigureMaterial() {
    static auto m = std::make_shared<platform::render::Material>("Lit/VertexColor");
    return m;
}

// Adds a pivot under the parent, with `pos` in the parent's space. A null mesh gives a bare pivot
// without a renderer.
SceneObject* Part(World& w, const char* name, SceneObject* parent, const vec3& pos,
                  const MeshPtr& mesh) {
    SceneObject* o = w.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(pos);
    if (mesh) {
        auto* r = o->AddComponent<platform::MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(FigureMaterial());
    }
    return o;
}

SceneObject* Build(World& w, const FigureLook& look, const Parts& parts) {
    const float b = look.bulk;
    SceneObject* root = w.CreateObject(look.name);
    SceneObject* body = w.CreateObject("Mesh", &root->transform());
    // Scales the child and not the root, so joint offsets stay in unscaled units: at height 1.05
    // the hips stand at 0.98 * 1.05 = 1.029 above the root.
    body->transform().SetLocalScale(vec3(look.height));

    auto* pose = root->AddComponent<FigurePose>();
    // Must equal the y given to the Hips part below, because FigurePose rewrites that height as
    // hipsHeight plus the pose's lift.
    pose->hipsHeight = kHipsHeight;
    auto& J = pose->joints;
    SceneObject* hips = Part(w, "Hips", body, {0, kHipsHeight, 0}, parts.pelvis);
    SceneObject* torso = Part(w, "Torso", hips, {0, 0.04f, 0}, parts.chest);
    SceneObject* head = Part(w, "Head", torso, {0, 0.47f, 0}, parts.head);
    SceneObject* armL = Part(w, "ArmL", torso, {-0.235f * b, 0.4f, 0}, parts.upperArm);
    SceneObject* armR = Part(w, "ArmR", torso, {0.235f * b, 0.4f, 0}, parts.upperArm);
    SceneObject* foreL = Part(w, "ForearmL", armL, {0, -0.27f, 0}, parts.forearm);
    SceneObject* foreR = Part(w, "ForearmR", armR, {0, -0.27f, 0}, parts.forearm);
    SceneObject* legL = Part(w, "LegL", hips, {-0.095f * b, -0.06f, 0}, parts.thigh);
    SceneObject* legR = Part(w, "LegR", hips, {0.095f * b, -0.06f, 0}, parts.thigh);
    SceneObject* shinL = Part(w, "ShinL", legL, {0, -0.43f, 0}, parts.shin);
    SceneObject* shinR = Part(w, "ShinR", legR, {0, -0.43f, 0}, parts.shin);
    // The order must follow FigurePose::Joint, as Apply() pairs joints[j] with rotation[j]. Two
    // entries swapped would still compile but turn the wrong limbs.
    J = {hips, torso, head, armL, armR, foreL, foreR, legL, legR, shinL, shinR};

    auto* character = root->AddComponent<game::Character>();
    character->characterName = look.name;
    character->_mesh = body;
    character->kitColor = look.shirt;

    const struct {
        const char* name;
        Headgear kind;
        const MeshPtr& mesh;
    } gear[] = {{"Cap", Headgear::Cap, parts.cap},
                {"Headband", Headgear::Headband, parts.headband},
                {"Visor", Headgear::Visor, parts.visor}};
    for (const auto& g : gear) {
        // At most one entry matches; Headgear::None matches none, so no accessory is added.
        if (g.kind != look.headgear) continue;
        SceneObject* o = Part(w, g.name, head, {0, 0, 0}, g.mesh);
        auto* acc = o->AddComponent<game::CharacterAccessories>();
        acc->accessoryName = g.name;
        character->accessories.push_back(acc);
    }

    auto* animator = root->AddComponent<platform::Animator>();
    animator->SetController(FigureAnimator::Controller());
    character->animator = animator;
    // The pose driver reads state and time from this same animator; without one its LateUpdate()
    // returns before moving a joint.
    pose->animator = animator;
    return root;
}

}  // namespace

std::shared_ptr<platform::ObjectTemplate> FigureBuilder::Template(const FigureLook& look) {
    auto parts = std::make_shared<const Parts>(BuildParts(look));
    // Captures the look by value and shares ownership of the parts, so the template can outlive
    // the caller's look and its figures reuse the same meshes.
    return std::make_shared<platform::ObjectTemplate>(
        [look, parts](World& w) { return Build(w, look, *parts); });
}

}  // namespace assets
