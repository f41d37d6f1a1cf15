#pragma once
// What the run and race tests share: the small fixture tables of tests/fixtures/sim (copied to a
// temporary folder so a test can replace one table), hand-built track pieces, themes, models and
// a small game scene with the slots the GameScene needs, an in-memory settings store, the log.
//
// Fixture numbers (level 1 of arena "field"): V 10, TAPV 5, MPD 2, HP 100, RP 20 (stamina never
// runs out: recovery beats the drain), DefualtSpeed 5, maxSpeed 40, payout at 100 units, dash
// 0.5 s in the lobby and 0.25 s in a race. Pieces are 10 units long.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/popup_templates.h"
#include "core/event_handler.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/anim/animator.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "sim/character.h"
#include "sim/character_controller.h"
#include "sim/cloud.h"
#include "sim/game_scene.h"
#include "sim/theme_data.h"
#include "sim/track_segment.h"
#include "state/game_info.h"
#include "support/game_test.h"
#include "ui/game_ui_ctrl.h"

namespace sim_test {

using platform::Quaternion;
using platform::Vector3;

using test_support::FakeClock;
using test_support::g_nowMicros;

// ---- Authored content -----------------------------------------------------------------------

struct PieceSpec {
    std::string name;
    std::vector<Vector3> points;     // local path points, entry first
    std::vector<float> yawDeg = {};  // per point; empty: all facing +z
    bool withProp = false;           // a "Prop" at local (1, 0, 5) under an authored ObjectRoot
};

inline std::shared_ptr<const platform::ObjectTemplate> MakePiece(PieceSpec piece) {
    return std::make_shared<platform::ObjectTemplate>([piece](platform::World& w) {
        platform::SceneObject* root = w.CreateObject(piece.name);
        auto* seg = root->AddComponent<game::TrackSegment>();
        platform::SceneObject* path = w.CreateObject("Path", &root->transform());
        for (size_t i = 0; i < piece.points.size(); ++i) {
            platform::SceneObject* p = w.CreateObject("P" + std::to_string(i), &path->transform());
            p->transform().SetLocalPosition(piece.points[i]);
            if (i < piece.yawDeg.size())
                p->transform().SetLocalEulerAngles(Vector3(0, piece.yawDeg[i], 0));
        }
        seg->pathParent = path;
        if (piece.withProp) {
            platform::SceneObject* objRoot = w.CreateObject("ObjectRoot", &root->transform());
            platform::SceneObject* prop = w.CreateObject("Prop", &objRoot->transform());
            prop->transform().SetLocalPosition(Vector3(1, 0, 5));
            seg->objectRoot = objRoot;
        }
        return root;
    });
}

inline std::shared_ptr<const platform::ObjectTemplate> Straight(const std::string& name,
                                                                float length = 10,
                                                                bool withProp = false) {
    return MakePiece({name, {Vector3(0, 0, 0), Vector3(0, 0, length)}, {}, withProp});
}

inline std::shared_ptr<const platform::ObjectTemplate> CloudTemplate() {
    return std::make_shared<platform::ObjectTemplate>([](platform::World& w) {
        platform::SceneObject* root = w.CreateObject("Cloud");
        auto* r = root->AddComponent<platform::MeshRenderer>();
        root->AddComponent<game::Cloud>()->_renderer = r;
        return root;
    });
}

inline std::shared_ptr<const platform::ObjectTemplate> NamedObject(const std::string& name) {
    return std::make_shared<platform::ObjectTemplate>(
        [name](platform::World& w) { return w.CreateObject(name); });
}

inline std::shared_ptr<game::ThemeData> MakeTheme(std::vector<game::ThemeZone> zones, bool clouds) {
    auto theme = std::make_shared<game::ThemeData>();
    theme->zones = std::move(zones);
    if (clouds) {
        theme->cloudTemplates.push_back(CloudTemplate());
        theme->cloudNumber = 5;
    }
    theme->skyMesh = std::make_shared<platform::render::Mesh>();
    theme->distantViewTemplate = NamedObject("DistantView");
    return theme;
}

inline void RegisterTheme(const std::string& path, std::shared_ptr<game::ThemeData> theme) {
    platform::Resources::Register(path, [theme] { return theme; });
}

inline std::shared_ptr<const platform::AnimatorController> FigureController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState("Start", 0.5f, false).AddState("runStart", 0.3f, false).AddState("Run", 0.6f, true);
    c->AddState("Wait", 1, true).AddState("Idle", 1, true);
    c->AddParameter("Dead", platform::AnimatorParameterType::Bool);
    c->AddParameter("Moving", platform::AnimatorParameterType::Bool);
    c->AddParameter("End", platform::AnimatorParameterType::Bool);
    c->AddParameter("RandomIdle", platform::AnimatorParameterType::Int);
    return c;
}

// A model: Character + Animator on the root, a "Mesh" body and one visible accessory.
inline std::shared_ptr<const platform::ObjectTemplate> ModelTemplate(const std::string& name) {
    auto controller = FigureController();
    return std::make_shared<platform::ObjectTemplate>([name, controller](platform::World& w) {
        platform::SceneObject* root = w.CreateObject(name);
        auto* anim = root->AddComponent<platform::Animator>();
        anim->SetController(controller);
        auto* ch = root->AddComponent<game::Character>();
        ch->animator = anim;
        platform::SceneObject* mesh = w.CreateObject("Mesh", &root->transform());
        mesh->AddComponent<platform::MeshRenderer>();
        ch->_mesh = mesh;
        platform::SceneObject* hat = w.CreateObject("Hat", &root->transform());
        ch->accessories.emplace_back(hat->AddComponent<game::CharacterAccessories>());
        return root;
    });
}

// A figure: CharacterController on the root, a "Collider" anchor and an inactive dash particle.
inline platform::SceneObject* BuildFigure(platform::World& w, const std::string& name) {
    platform::SceneObject* root = w.CreateObject(name);
    auto* ctrl = root->AddComponent<game::CharacterController>();
    platform::SceneObject* col = w.CreateObject("Collider", &root->transform());
    ctrl->characterCollider = col->AddComponent<game::CharacterCollider>();
    platform::SceneObject* dash = w.CreateObject("DashParticle", &root->transform());
    dash->SetActive(false);
    ctrl->_dashParticle = dash;
    return root;
}

inline game::CamTransfom Cam(float z) {
    return game::CamTransfom{Vector3(0, 5, z), Vector3(20, 0, 0)};
}

// The test game scene: camera first (so the scene finds it when it wakes), then the anchors,
// the runner and the GameScene object.
inline void BuildSimScene(platform::World& w) {
    platform::SceneObject* camObj = w.CreateObject("Main Camera");
    camObj->AddComponent<platform::Camera>()->isMain = true;
    platform::SceneObject* sky = w.CreateObject("Sky");
    auto* skyRenderer = sky->AddComponent<platform::MeshRenderer>();
    platform::SceneObject* env = w.CreateObject("Environment");
    platform::SceneObject* parallax = w.CreateObject("Parallax");
    platform::SceneObject* runner = BuildFigure(w, "Runner");
    platform::SceneObject* obj = w.CreateObject("GameScene");
    auto* scene = obj->AddComponent<game::GameScene>();
    scene->_characterController = runner->GetComponent<game::CharacterController>();
    scene->_npcTemplate = std::make_shared<platform::ObjectTemplate>(
        [](platform::World& world) { return BuildFigure(world, "Npc"); });
    scene->_trainerPosList = {Vector3(-2, 0, -1), Vector3(2, 0, -1), Vector3(0, 0, -2)};
    scene->_camTransforms = {Cam(-6), Cam(-8), Cam(-10)};
    scene->_racerPosList = {Vector3(-4, 0, 0), Vector3(-2, 0, 0), Vector3(2, 0, 0),
                            Vector3(4, 0, 0), Vector3(6, 0, 0)};
    scene->_raceCamTransform = Cam(-20);
    scene->_skyMeshFilter = skyRenderer;
    scene->_environmentRoot = env;
    scene->_parallaxRoot = parallax;
}

// ---- The fixture ----------------------------------------------------------------------------

class SimTest : public test_support::GameTest {
  protected:
    SimTest() {
        seed = 11;
        clockRuns = false;  // the date stands still through the frames
    }

    void SetUp() override {
        root = CopyTables(std::filesystem::path(DASHLINE_FIXTURES_DIR) / "sim" / "Json");
        platform::Resources::ClearRegistry();
        platform::Resources::SetRoot(root);
        RegisterContent();
        platform::World::RegisterScene("SimScene", &BuildSimScene);
        platform::World::RegisterScene("GameScene", &BuildSimScene);
        GameTest::SetUp();
    }

    // Replaces a fixture table (before the world starts: tables load on first use).
    void WriteTable(const std::string& name, const std::string& json) {
        std::ofstream(root / "Json" / (name + ".json")) << json;
    }

    virtual void RegisterContent() {
        RegisterTheme(
            "Themes/SimA",
            MakeTheme({{1000, {Straight("PieceA", 10, true), Straight("PieceB", 10, true)}}},
                      true));
        RegisterTheme("Themes/SimB", MakeTheme({{30, {Straight("PieceB1")}},
                                                {30, {Straight("PieceB2")}},
                                                {30, {Straight("PieceB3")}}},
                                               true));
        RegisterTheme("Themes/SimC", MakeTheme({{1000, {Straight("PieceC")}}}, false));
        RegisterTheme("Themes/SimRace", MakeTheme({{1000, {Straight("RacePiece", 20)}}}, true));
        for (const char* p : {"Prefabs/Sim/Runner", "Prefabs/Sim/Sprinter", "Prefabs/Sim/Trainer",
                              "Prefabs/Sim/Racer"})
            platform::Resources::Register(p, [name = std::string(p)] {
                return std::const_pointer_cast<platform::ObjectTemplate>(
                    ModelTemplate(name.substr(name.rfind('/') + 1)));
            });
        // A bare game UI root: it starts the play as the real one does, with no screens. The
        // popups (a new game's tap guide) open under its PopupParent.
        assets::RegisterPopups();
        platform::Resources::Register("Prefabs/Ui/SceneUi/GameSceneUi", [] {
            return std::make_shared<platform::ObjectTemplate>([](platform::World& w) {
                platform::SceneObject* root = w.CreateObject("GameSceneUi");
                root->AddComponent<game::GameUiCtrl>()->SetUiRoot(root);
                w.CreateObject("PopupParent", &root->transform());
                return root;
            });
        });
        platform::Resources::Register("Sounds/SimBeep", [] {
            return std::make_shared<platform::AudioClip>("beep", 1, std::vector<int16_t>(4410, 0));
        });
    }

    // A fresh process: the game manager (with the player state), then the game scene for `page`.
    void StartGame(game::GamePageType page) {
        scene = LoadGameScene(page, "SimScene");
        ASSERT_NE(scene, nullptr);
        Step();  // Start: speeds, the track laid
        scene->PlayGame();
        if (page != game::GamePageType::Lobby) game::TimeMgr::PlayGame();  // the countdown is over
    }

    static double fixedStep() { return platform::Time::fixedDeltaTime(); }
    game::CharacterController& runner() const { return *scene->_characterController.Get(); }
    platform::Camera& camera() const { return *platform::Camera::main(); }

    std::filesystem::path root;
    game::GameScene* scene = nullptr;
};

}  // namespace sim_test
