#pragma once
// What the shop popup tests share: the game booted into the lobby (tests/support/game_test.h) on
// the shipped tables or on a copy of them with some edits, and helpers to open a shop popup
// through the popup manager, tap its widgets the way a player does, set the player's wallet and
// inventory, listen for the click sound and render the frame.
//
// Two boots, as the popups need them: StartLobby registers the game's UI, sprites, portraits,
// models and popup templates (the sounds only with `withSounds`) and starts the run at once;
// StartGame registers everything, lets the first focus open the new game's tap guide and closes
// it unanswered.

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/game_types.h"
#include "platform/json/json.h"
#include "platform/render/image.h"
#include "state/inven_data.h"
#include "support/game_test.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace platform::ui {
class Widget;
}

namespace game {
class CharacterInfoPopup;
class CharacterSelectListUi;
class InvenInfo;
}  // namespace game

namespace shop_test {

using test_support::FindIn;
bool ActiveIn(platform::SceneObject& root, std::string_view name);

// The rows of a shop's list that are on show, top to bottom (`place` gives a row's list index).
template <class Rows, class Place>
auto RowsOnShow(const Rows& all, Place place) {
    std::vector<std::remove_cvref_t<decltype(&*all.front())>> rows;
    for (const auto& row : all)
        if (row->sceneObject().activeInHierarchy()) rows.push_back(&*row);
    std::sort(rows.begin(), rows.end(),
              [&](const auto* a, const auto* b) { return place(*a) < place(*b); });
    return rows;
}

// The collection's rows on screen, by list index.
std::map<int32_t, game::CharacterSelectListUi*> ShownRows(const game::CharacterInfoPopup& popup);
// The row of that list index; a failure is added when it is not on screen.
game::CharacterSelectListUi& ShownRow(const game::CharacterInfoPopup& popup, int32_t listIdx);

class ShopTest : public test_support::GameTest {
  protected:
    ShopTest() {
        seed = 11;
        dropInputEachFrame = true;
    }

    // Boots the lobby run on `resources` (the shipped folder when empty).
    void StartLobby(const std::filesystem::path& resources = {});
    // Boots the game into the lobby; `editTables` may change a copy of the shipped tables first.
    void StartGame(
        const std::function<void(const std::filesystem::path& jsonDir)>& editTables = nullptr);
    // A copy of the shipped resources whose character table went through `edit` (the records
    // under "character"); removed with the test.
    std::filesystem::path ShippedWithCharacters(
        const std::function<void(platform::JsonValue&)>& edit);

    // Taps the middle of the widget `count` times within one frame, as a player's finger does.
    void Tap(const platform::ui::Widget& widget, int count = 1);

    // Opens the popup and runs `frames` frames; every close is recorded in `closes` and then
    // handed to `cb`.
    int32_t Open(game::PopupType type, game::PopupFinishCallback cb = nullptr, int frames = 1);
    // The popup of that index while it is open, or null.
    template <class P>
    P* Popup(int32_t idx) const {
        return dynamic_cast<P*>(popups().GetPopup(idx));
    }

    game::GameScene* scene() const { return world->FindObjectOfType<game::GameScene>(); }
    game::PopupManager& popups() const { return *game::PopupManager::Instance(); }
    game::InvenInfo& inven() const;
    // Sets the gem balance.
    void SetGems(double gems);
    // Replaces the player's inventory: `edit` changes a copy of the current one.
    void SetInventory(const std::function<void(game::InvenData&)>& edit);
    // Whether a click sound plays in any of the next `frames` frames (the sound manager starts
    // one queued sound a frame). Needs withSounds.
    bool ClickHeardWithin(int frames = 6);

    // Renders the current frame at the screen size; also saved under DASHLINE_SHOTS when set.
    platform::render::Image Render(const std::string& shotName) {
        return test_support::RenderFrame(*world, shotName);
    }
    // Saved under DASHLINE_SHOTS when set.
    void Shot(const std::string& name) { test_support::SaveShot(*world, name); }

    struct Close {
        game::BtResultType result;
        std::any data;
    };
    std::vector<Close> closes;
    // StartLobby registers the game's sounds too (off: the tests that do not listen save the
    // synthesis).
    bool withSounds = false;

  private:
    // A copy of the shipped tables (removed with the test) that went through `edit`.
    std::filesystem::path EditedTables(
        const std::function<void(const std::filesystem::path& jsonDir)>& edit);
};

}  // namespace shop_test
