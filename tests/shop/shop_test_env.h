#pragma once
// What the shop tests share: the real game, headless, on the shipped tables and assets (or a
// copy of the tables with some edits), in the lobby with the first-run guide closed; the shop
// popups opened through the popup manager, the player's wallet and progress set through a
// save text, and a frame rendered to PNG under DASHLINE_SHOTS when that is set.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "platform/scene/world.h"
#include "platform/store/settings_store.h"
#include "state/inven_data.h"

namespace game {
class GameScene;
class InvenInfo;
class Popup;
class PopupManager;
}  // namespace game

namespace shops_test {

// First object of that name in the subtree (the object itself included), or null.
platform::SceneObject* FindIn(platform::SceneObject& root, std::string_view name);

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the game into the lobby; `editTables` may change a copy of the shipped tables first.
    void StartGame(const std::function<void(const std::filesystem::path& jsonDir)>& editTables = nullptr);
    void Step(int frames = 1);
    void PressBack();

    int32_t Open(game::PopupType type);
    // The popup of that index while it is open, or null.
    template <class P>
    P* Opened(int32_t idx) const;

    game::InvenInfo& inven() const;
    // Replaces the player's inventory: `edit` changes a copy of the current one.
    void SetInventory(const std::function<void(game::InvenData&)>& edit);
    game::GameScene* scene() const;
    game::PopupManager& popups() const;

    // Saved under DASHLINE_SHOTS when set.
    void Shot(const std::string& name);

    struct Close {
        game::BtResultType result;
        std::any data;
    };
    std::vector<Close> closes;
    platform::SettingsStore store;
    std::unique_ptr<platform::World> world;
    std::vector<std::string> errors;
    std::filesystem::path tablesCopy;
};

}  // namespace shops_test

#include "ui/popup_manager.h"

template <class P>
P* shops_test::ShopTest::Opened(int32_t idx) const {
    return dynamic_cast<P*>(popups().GetPopup(idx));
}
