#pragma once
// What the screen tests share: the real game (shipped tables copied to a temporary folder, so a
// test can change one before the world starts; every registered asset, the real UI template),
// an in-memory settings store, a fake clock, the error lines of the log, and ways to press the
// screens' buttons through real taps.
//
// DASHLINE_SHOTS=<folder> makes the look tests write their frames there as PNG files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "assets/asset_registry.h"
#include "core/const_helper.h"
#include "core/game_mgr.h"
#include "core/time_mgr.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/software_canvas.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "screens/lobby_ui.h"
#include "screens/stage_ui.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "ui/popup_manager.h"
#include "ui/game_ui_ctrl.h"

namespace screens_test {

inline int64_t g_nowMicros = 1'700'000'000'000'000;
inline int64_t FakeClock() { return g_nowMicros; }

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("dashline-screens-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Json");
        for (const auto& e : fs::directory_iterator(std::filesystem::path(DASHLINE_SOURCE_DIR) / "resources" / "Json"))
            fs::copy_file(e.path(), root / "Json" / e.path().filename());
        platform::Resources::ClearRegistry();
        platform::ui::SpriteAtlas::Clear();
        platform::Resources::SetRoot(root);
        platform::SettingsStore::SetCurrent(&store);
        platform::DateTime::SetClock(&FakeClock);
        platform::Time::Reset();
        platform::Random::Seed(5);
        platform::Screen::SetSize(540, 960);
        platform::Application::SetForceOffline(false);
        platform::Input::BeginFrame();
        game::TimeMgr::Reset();
        game::GameMgr::Quited = false;
        platform::Debug::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        world.reset();
        platform::FrameRenderer::Release();
        platform::Resources::ClearRegistry();
        platform::Input::BeginFrame();
        platform::Application::SetForceOffline(false);
        platform::Debug::SetSink(nullptr);
        platform::DateTime::SetClock(nullptr);
        platform::SettingsStore::SetCurrent(nullptr);
        std::filesystem::remove_all(root);
    }

    // Changes one value of the settings table (before Boot: tables load on first use).
    void SetSetting(const std::string& key, const nlohmann::json& value) {
        const auto path = root / "Json" / "setting.json";
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(path));
        j["setting"][key] = value;
        std::ofstream(path) << j.dump(2);
    }

    // A fresh process on the game scene for `page`, its UI open.
    void Boot(game::GamePageType page) {
        world.reset();
        assets::RegisterAll();
        world = std::make_unique<platform::World>();
        mgr = game::GameMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        info = &mgr->gameInfo();
        info->SetGamePageType(page);
        ASSERT_TRUE(world->LoadScene(std::string(game::ConstHelper::kGameScene)));
        scene = world->FindObjectOfType<game::GameScene>();
        ASSERT_NE(scene, nullptr);
        Step(2);
        ui = world->FindObjectOfType<game::GameUiCtrl>();
        ASSERT_NE(ui, nullptr);
        // A new game greets with the tap guide; these tests start from the bare screen.
        Step(2);
        if (auto* popups = game::PopupManager::InstanceIfExists(); popups && popups->ExistPopup()) {
            popups->ForceHidePopup();
            Step();
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0 / 60);
            platform::Input::BeginFrame();
            g_nowMicros += 16'667;
        }
    }
    void StepSeconds(double sec) { Step(static_cast<int>(sec * 60 + 0.5)); }

    game::LobbyUi* lobby() const { return dynamic_cast<game::LobbyUi*>(ui->GetPage(game::GamePageType::Lobby)); }
    game::StageUi* stage() const { return dynamic_cast<game::StageUi*>(ui->GetPage(game::GamePageType::Stage)); }

    // The object of that name under the UI root, inactive ones included.
    platform::SceneObject* Find(const std::string& name) const {
        for (platform::SceneObject* o : world->RootObjects())
            if (platform::SceneObject* hit = FindIn(*o, name)) return hit;
        return nullptr;
    }
    static platform::SceneObject* FindIn(platform::SceneObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        for (size_t i = 0; i < o.transform().childCount(); ++i)
            if (platform::SceneObject* hit = FindIn(o.transform().GetChild(i)->sceneObject(), name)) return hit;
        return nullptr;
    }
    bool Shown(const std::string& name) const {
        const platform::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        const platform::SceneObject* o = Find(name);
        const auto* lb = o ? o->GetComponent<platform::ui::Label>() : nullptr;
        return lb ? lb->text() : "<no label " + name + ">";
    }

    // A real tap (press and release) at the middle of the named widget, routed by the UI root;
    // true when a widget took it.
    bool TapOn(const std::string& name) {
        platform::SceneObject* o = Find(name);
        if (!o) return false;
        const auto* w = o->GetComponent<platform::ui::Widget>();
        if (!w) return false;
        return TapAtCanvas(w->CanvasRect().center());
    }
    bool TapAtCanvas(platform::Vector2 canvas) {
        const platform::ui::UiRoot* r = platform::ui::UiRoot::Of(ui->sceneObject());
        const platform::Vector2 px = r->CanvasToScreen(canvas);
        platform::Input::AddPress(px);
        platform::Input::AddTap(px);
        platform::Input::SetPointer(px, false);
        Step();
        return r->tapConsumed();
    }

    // Renders the frame; saved under DASHLINE_SHOTS when set.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("DASHLINE_SHOTS");
        if (dir == nullptr || *dir == 0) return;
        platform::render::SoftwareCanvas canvas(platform::Screen::width(), platform::Screen::height());
        ASSERT_TRUE(canvas.IsValid());
        platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(), platform::Screen::height());
        platform::FrameRenderer::Release();
        std::filesystem::create_directories(dir);
        canvas.SavePng(std::filesystem::path(dir) / (name + ".png"));
    }

    std::filesystem::path root;
    platform::SettingsStore store;
    std::unique_ptr<platform::World> world;
    game::GameMgr* mgr = nullptr;
    game::GameInfo* info = nullptr;
    game::GameScene* scene = nullptr;
    game::GameUiCtrl* ui = nullptr;
    std::vector<std::string> errors;
};

}  // namespace screens_test
