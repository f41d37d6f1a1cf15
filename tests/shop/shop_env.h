#pragma once
// What the shop popup tests share: the game booted into the lobby run on the shipped tables (or
// on a copy of them with an edited character table), the game's UI sprites, runner portraits and
// popup templates, an in-memory settings store, and helpers to open a popup, tap its widgets
// the way a player does and render the frame.
//
// DASHLINE_SHOTS=<folder> also writes the rendered frames there as PNG files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_mgr.h"
#include "platform/json/json.h"
#include "platform/render/image.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace platform::ui {
class Widget;
}

namespace shop_test {

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the lobby run on `resources` (the shipped folder when empty).
    void StartLobby(const std::filesystem::path& resources = {});
    // A copy of the shipped resources whose character table went through `edit` (the records
    // under "character"); removed with the test.
    std::filesystem::path ShippedWithCharacters(const std::function<void(platform::JsonValue&)>& edit);

    void Step(int frames = 1);
    // One frame in which the back key is released.
    void PressBack();
    // Taps the middle of the widget `count` times within one frame, as a player's finger does.
    void Tap(const platform::ui::Widget& widget, int count = 1);

    int32_t Open(game::PopupType type, game::PopupFinishCallback cb = nullptr);
    template <class P>
    P* Popup(int32_t idx) const {
        return dynamic_cast<P*>(game::PopupManager::Instance()->GetPopup(idx));
    }
    // Sets the gem balance.
    void SetGems(double gems);
    // Whether a click sound plays in any of the next `frames` frames (the sound manager starts
    // one queued sound a frame). Needs withSounds.
    bool ClickHeardWithin(int frames = 6);

    // Renders the current frame at the screen size; also saved under DASHLINE_SHOTS when set.
    platform::render::Image Render(const std::string& shotName);

    platform::SettingsStore store;  // outlives the world and its quit saves
    std::unique_ptr<platform::World> world;
    game::GameInfo* info = nullptr;
    game::GameScene* scene = nullptr;
    std::vector<std::string> errors;
    std::filesystem::path tempResources;
    // StartLobby registers the game's sounds too (off: the tests that do not listen save the
    // synthesis).
    bool withSounds = false;
};

// First object of that name in the subtree (the object itself included), or null.
platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name);
bool ActiveIn(platform::SceneObject& root, std::string_view name);

}  // namespace shop_test
