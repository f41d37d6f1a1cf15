#pragma once
// What the screen tests share: the real game (shipped tables copied to a temporary folder, so a
// test can change one before the world starts; every registered asset, the real UI template),
// an in-memory settings store, a fake clock, the error lines of the log, and ways to press the
// screens' buttons through real taps.
//
// DASHLINE_SHOTS=<folder> makes the look tests write their frames there as PNG files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
#include "support/game_test.h"
#include "ui/game_ui_ctrl.h"
#include "ui/popup_manager.h"

namespace screens_test {

using test_support::FakeClock;
using test_support::g_nowMicros;

class ScreenTest : public test_support::GameTest {
  protected:
    ScreenTest() { dropInputEachFrame = true; }

    void SetUp() override {
        root = CopyTables(test_support::ShippedResources() / "Json");
        platform::Resources::ClearRegistry();
        platform::ui::SpriteAtlas::Clear();
        platform::Resources::SetRoot(root);
        platform::Screen::SetSize(540, 960);
        platform::Application::SetForceOffline(false);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        platform::Application::SetForceOffline(false);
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
        scene = LoadGameScene(page, std::string(game::ConstHelper::kGameScene));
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

    game::LobbyUi* lobby() const {
        return dynamic_cast<game::LobbyUi*>(ui->GetPage(game::GamePageType::Lobby));
    }
    game::StageUi* stage() const {
        return dynamic_cast<game::StageUi*>(ui->GetPage(game::GamePageType::Stage));
    }

    // The object of that name under the UI root, inactive ones included.
    platform::SceneObject* Find(const std::string& name) const {
        for (platform::SceneObject* o : world->RootObjects())
            if (platform::SceneObject* hit = FindIn(*o, name)) return hit;
        return nullptr;
    }
    static platform::SceneObject* FindIn(platform::SceneObject& o, const std::string& name) {
        return test_support::FindIn(o, name);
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
    void Shot(const std::string& name) { test_support::SaveShot(*world, name); }

    std::filesystem::path root;
    game::GameScene* scene = nullptr;
    game::GameUiCtrl* ui = nullptr;
};

}  // namespace screens_test
