/*
 * Assembles the game scene in code and hands its pieces to the GameScene component. Register
 * stores a builder under the scene's name; when it runs, Build creates the objects, sizes the
 * slot, camera and lane lists from the tables, and fills in the component's fields last. Runner
 * and NPCs come from the same Figure function, so a change there reaches both. The public
 * placement functions depend only on their arguments and constants, so they can be called without
 * a world.
 */
#include "assets/game_scene_builder.h"

#include <algorithm>
#include <memory>

#include "assets/camera_follower.h"
#include "assets/dash_sparks.h"
#include "assets/finish_line.h"
#include "assets/palette.h"
#include "assets/playable_atlas.h"
#include "assets/prop_kit.h"
#include "assets/scenery.h"
#include "core/const_helper.h"
#include "fx/motion_trail.h"
#include "fx/motion_trail_renderer.h"
#include "fx/runtime_sprites.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "sim/character_collider.h"
#include "sim/character_controller.h"
#include "sim/game_scene.h"
#include "util/camera_resolution.h"

namespace assets {
namespace {

using platform::SceneObject;
using platform::Vector3;
using platform::World;

// Slots repeat in groups of five, each group a row and a half further back.
constexpr Vector3 kSlotPattern[5] = {
    {-1.0f, 0, -1.5f}, {1.0f, 0, -1.5f}, {0, 0, -2.8f}, {-1.9f, 0, -3.0f}, {1.9f, 0, -3.0f}};
// Added once per full group: slot 7 is pattern entry 2 in group 1, so its z is -2.8 - 2.8 = -5.6.
constexpr float kSlotGroupDepth = 2.8f;
constexpr float kLobbyTiltDeg = 21;

// A figure: its controller, the anchor its model hangs from, and the dash sparks.
SceneObject* Figure(World& w, const char* name) {
    // The root carries the controller while model and sparks hang from children, so either child
    // can be switched or moved without touching the figure itself.
    SceneObject* root = w.CreateObject(name);
    auto* ctrl = root->AddComponent<game::CharacterController>();
    SceneObject* anchor = w.CreateObject("Collider", &root->transform());
    ctrl->characterCollider = anchor->AddComponent<game::CharacterCollider>();
    SceneObject* dash = w.CreateObject("DashParticle", &root->transform());
    dash->transform().SetLocalPosition({0, 0.05f, -0.1f});
    dash->AddComponent<DashSparks>();
    // The sparks are fully set up before they are switched off; the controller keeps the pointer
    // so they can be switched on for a dash.
    dash->SetActive(false);
    ctrl->_dashParticle = dash;
    return root;
}

// Makes a new material on every call, so a value set on one ghost's material does not show on the
// others.
std::shared_ptr<platform::render::Material> GhostMaterial() {
    auto m = std::make_shared<platform::render::Material>("Custom/Ghost");
    m->renderQueue = 2500;  // translucent: after the opaque scene
    m->SetFloat("_Alpha", 0.45f);
    return m;
}

SceneObject* Ghost(World& w, SceneObject* trail, const char* name) {
    SceneObject* g = w.CreateObject(name, &trail->transform());
    g->SetActive(false);
    auto* r = g->AddComponent<platform::MeshRenderer>();
    r->SetSharedMaterial(GhostMaterial());
    auto* fade = g->AddComponent<game::MotionTrailRenderer>();
    // Must be the same name as the trail's ValueName in Build; both say "_Fade".
    fade->ValueName = "_Fade";
    return g;
}

// The finish: chequers across the course, painted on it, and a banner arch over it.
SceneObject* Finish(World& w) {
    using platform::render::Mesh;
    using platform::render::MeshBuilder;
    // The width comes from the lane count Scenery reports while the scene is being built, and the
    // mesh is made once from it.
    const float half = Scenery::RaceHalfWidth(Scenery::raceLanes());
    SceneObject* root = w.CreateObject("FinishLine");
    SceneObject* visual = w.CreateObject("Visual", &root->transform());
    Mesh chequers;
    // Rounds down to whole cells, and each cell is then widened to fill the course exactly. With
    // half = 3.1 the width 6.2 gives 15 cells of about 0.413 instead of 15.5 cells of 0.4.
    const int across = static_cast<int>(2 * half / 0.4f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i) {
            // Shifting by the row number flips the colours of the second row, which makes the
            // chequer pattern.
            const bool dark = (i + row) % 2 == 0;
            Mesh cell = MeshBuilder::Plane(2 * half / across, 0.4f,
                                           dark ? Palette::Hex(0x202226) : Palette::Hex(0xF6F4EE));
            // Cells are placed by their centres, hence i + 0.5. The rows lie at z -0.2 and 0.2, so
            // the line straddles the root's origin, and 0.015 of height lifts it off the ground
            // plane.
            chequers.Append(cell, MeshBuilder::Trs({-half + (i + 0.5f) * 2 * half / across, 0.015f,
                                                    (row - 0.5f) * 0.4f}));
        }
    // The line is drawn with an unlit vertex-colour material, so its normals are not needed.
    chequers.normals.clear();
    auto paint = std::make_shared<platform::render::Material>("Unlit/VertexColor");
    paint->renderQueue = 1925;  // on the course, under the figures
    paint->doubleSided = true;
    SceneObject* line = w.CreateObject("Chequers", &visual->transform());
    auto* lr = line->AddComponent<platform::MeshRenderer>();
    lr->mesh = std::make_shared<const Mesh>(std::move(chequers));
    lr->SetSharedMaterial(paint);
    PropSink arch;
    PropKit::Arch(arch, glm::mat4(1), 2 * half + 1.4f, Palette::Hex(0xE8413A),
                  Palette::Hex(0xF4F1EA));
    SceneObject* archObj = w.CreateObject("Arch", &visual->transform());
    auto* ar = archObj->AddComponent<platform::MeshRenderer>();
    ar->mesh = std::make_shared<const Mesh>(std::move(arch.lit));
    ar->SetSharedMaterial(std::make_shared<platform::render::Material>("Lit/VertexColor"));
    // Only the child is hidden. FinishLine sits on the root, which stays active, and holds the
    // child to show it; its scene reference is filled in by Build once the scene component exists.
    visual->SetActive(false);
    root->AddComponent<FinishLine>()->visual = visual;
    return root;
}

void Build(World& w, const TablePaths& tables) {
    // At least one of each, so the slot, camera and lane lists are not empty even when the tables
    // give a maximum of zero.
    const int trainers = std::max(tables.maxArenaTrainers, 1);
    const int racers = std::max(tables.maxRaceRacers, 1);

    SceneObject* runner = Figure(w, "Runner");
    // As a child of the runner the camera travels with it, and every camera placement in this
    // scene is an offset from the runner, not a world position.
    SceneObject* camObj = w.CreateObject("Main Camera", &runner->transform());
    auto* cam = camObj->AddComponent<platform::Camera>();
    cam->isMain = true;
    cam->settings.fieldOfViewDeg = 55;
    cam->settings.nearClip = 0.3f;
    cam->settings.farClip = 600;
    cam->sky = std::make_shared<platform::render::Material>("Sky/Gradient");
    // The world shows in the same 9:16 frame as the UI canvas, whatever the window's shape.
    auto* fit = camObj->AddComponent<game::CameraResolution>();
    fit->widthAspect = 9;
    fit->heightAspect = 16;
    const game::CamTransfom start = GameSceneBuilder::DefaultCamera();
    camObj->transform().SetLocalPosition(start._pos);
    camObj->transform().SetLocalEulerAngles(start._rot);

    SceneObject* sky = w.CreateObject("Sky");
    // No mesh is set here: the renderer is handed to the scene below as _skyMeshFilter, which
    // supplies the theme's sky.
    auto* skyRenderer = sky->AddComponent<platform::MeshRenderer>();
    auto skyMat = std::make_shared<platform::render::Material>("Unlit/VertexColor");
    skyMat->renderQueue = 1000;  // the sun and stars: right behind the backdrop
    skyMat->doubleSided = true;
    skyRenderer->SetSharedMaterial(skyMat);
    auto* skyFollow = sky->AddComponent<CameraFollower>();
    // The sky also follows height and yaw; the environment's follower below keeps its defaults.
    skyFollow->followHeight = true;
    skyFollow->followYaw = true;

    SceneObject* env = w.CreateObject("Environment");
    env->AddComponent<CameraFollower>();
    SceneObject* parallax = w.CreateObject("Parallax");

    SceneObject* trailObj = w.CreateObject("MotionTrail");
    auto* trail = trailObj->AddComponent<game::MotionTrail>();
    trail->ValueName = "_Fade";
    trail->UseLifeTime = true;
    trail->ExportSpeedDelay = 0.08f;
    trail->ValueTimeDelay = 0.06f;
    // Enabled by the scene for the length of a dash.
    trail->SetEnabled(false);
    // The template has to be created before the ghosts, since it is told apart by being child 0 of
    // the trail. With kGhosts at 4 the trail ends up with five children.
    Ghost(w, trailObj, "GhostTemplate");
    for (int i = 0; i < GameSceneBuilder::kGhosts; ++i) Ghost(w, trailObj, "Ghost");

    SceneObject* atlasObj = w.CreateObject("PlayableAtlas");
    auto* atlas = atlasObj->AddComponent<game::RuntimeSprites>();
    for (const auto& e : PlayableAtlas::Badges(tables)) {
        // Names and sprites are parallel lists: entry i of one belongs to entry i of the other, so
        // both are pushed together.
        atlas->_names.push_back(e.name);
        atlas->_sprites.push_back(e.sprite);
    }

    SceneObject* finish = Finish(w);

    SceneObject* sceneObj = w.CreateObject("GameScene");
    auto* scene = sceneObj->AddComponent<game::GameScene>();
    // The finish is created before the scene component, so the link back to it can only be made
    // here.
    finish->GetComponent<FinishLine>()->scene = scene;
    scene->_characterController = runner->GetComponent<game::CharacterController>();
    // The builder captures nothing and uses the world passed to it, so it stays valid after Build
    // returns and each run creates a separate figure with its own collider and sparks.
    scene->_npcTemplate = std::make_shared<platform::ObjectTemplate>(
        [](World& world) { return Figure(world, "Npc"); });
    // Slots and lobby cameras use the same count, so there is a camera placement for every group
    // size the slots can hold.
    scene->_trainerPosList = GameSceneBuilder::TrainerSlots(trainers);
    scene->_camTransforms = GameSceneBuilder::LobbyCameras(trainers);
    scene->_racerPosList = GameSceneBuilder::RacerLanes(racers);
    scene->_raceCamTransform = GameSceneBuilder::RaceCamera();
    scene->_skyMeshFilter = skyRenderer;
    scene->_environmentRoot = env;
    scene->_parallaxRoot = parallax;
    scene->_parallaxRatio = 0.5f;
    scene->_segmentRemovalDistance = -50;
    scene->_motionTrail = trail;
    scene->_playableAtlas = atlas;
}

}  // namespace

// Integer division picks the group and the remainder the place within it. A count of zero or less
// gives an empty list.
std::vector<Vector3> GameSceneBuilder::TrainerSlots(int count) {
    std::vector<Vector3> slots;
    for (int i = 0; i < count; ++i)
        slots.push_back(kSlotPattern[i % 5] +
                        Vector3(0, 0, -kSlotGroupDepth * static_cast<float>(i / 5)));
    return slots;
}

// The lobby's stat rows cover the bottom fifth of the screen: the view tilts down enough that
// the feet of the runner and of the trainers behind it stay above them.
game::CamTransfom GameSceneBuilder::DefaultCamera() {
    return {{0, 4.4f, -7.6f}, {kLobbyTiltDeg, 0, 0}};
}

// Entry n - 1 is the view for n trainers, and DefaultCamera equals the same formula at n = 0. One
// trainer gives height 4.9, distance -8.55 and tilt 21.9. The tilt reaches its cap of 38 at n =
// 19, where the formula would give 38.1; height and distance keep growing beyond that.
std::vector<game::CamTransfom> GameSceneBuilder::LobbyCameras(int count) {
    std::vector<game::CamTransfom> cams;
    for (int n = 1; n <= count; ++n) {
        const float k = static_cast<float>(n);
        // Higher and further back for every trainer; the tilt stops growing before the view
        // looks straight down on a very large group.
        cams.push_back({{0, 4.4f + 0.5f * k, -7.6f - 0.95f * k},
                        {std::min(kLobbyTiltDeg + 0.9f * k, 38.0f), 0, 0}});
    }
    return cams;
}

std::vector<Vector3> GameSceneBuilder::RacerLanes(int count) {
    std::vector<Vector3> lanes;
    for (int i = 0; i < count; ++i) {
        // Alternates sides and moves out one lane after each pair: i = 0, 1, 2, 3 give lanes 1,
        // -1, 2, -2. The centre lane at x = 0 is not handed out.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        lanes.push_back({side * Scenery::kLaneWidth * static_cast<float>(i / 2 + 1), 0, 0});
    }
    return lanes;
}

// One placement for every race size, with a flatter tilt than the lobby's 21 degrees.
game::CamTransfom GameSceneBuilder::RaceCamera() {
    return {{0, 5.2f, -9.0f}, {17, 0, 0}};
}

void GameSceneBuilder::Register(const TablePaths& tables) {
    // The tables are captured by value, so the stored builder does not depend on the caller's
    // object staying alive.
    World::RegisterScene(std::string(game::ConstHelper::kGameScene),
                         [tables](World& w) { Build(w, tables); });
}

}  // namespace assets
