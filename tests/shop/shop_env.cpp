/*
 * Boots the game for a shop test and then acts on it as a player or a save would. A boot registers
 * content from a resource folder, loads the game scene and steps the world until it has settled;
 * the other helpers need that running world. Edited tables are written to a copied folder before
 * the boot, since registration takes its root from there. Popups opened here report every close
 * into a list on the fixture, and taps, wallet and inventory changes go through the game's own
 * input and state calls.
 */
#include "shop_env.h"

#include <fstream>
#include <iterator>

#include "assets/character_portraits.h"
#include "assets/collection_popup_templates.h"
#include "assets/game_scene_builder.h"
#include "assets/model_assets.h"
#include "assets/sounds/sound_assets.h"
#include "assets/table_paths.h"
#include "assets/theme_assets.h"
#include "assets/ui_roots.h"
#include "assets/ui_sprites.h"
#include "core/const_helper.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "services/sound_mgr.h"
#include "shop/character_info_popup.h"
#include "shop/character_select_list_ui.h"
#include "state/inven_info.h"
#include "state/save_mgr.h"

namespace shop_test {
namespace {

// Clearing comes first because the registry and the atlas are static and would carry over entries
// from an earlier boot in the same process. The root is set before the tables are read, and that
// single read feeds the four registrations after it.
void RegisterContent(const std::filesystem::path& root, bool sounds) {
    platform::Resources::ClearRegistry();
    platform::ui::SpriteAtlas::Clear();
    platform::Resources::SetRoot(root);
    assets::RegisterUiRoots();
    assets::RegisterCollectionPopups();
    assets::RegisterUiSprites();
    const assets::TablePaths tables = assets::TablePaths::Read();
    assets::RegisterThemes(tables);
    assets::RegisterModels(tables);
    assets::CharacterPortraits::Register(tables);
    assets::GameSceneBuilder::Register(tables);
    if (sounds) assets::RegisterSoundAssets();
}

}  // namespace

// A missing object and an inactive one both give false, so a misspelt name passes a check that
// something is hidden.
bool ActiveIn(platform::SceneObject& root, std::string_view name) {
    platform::SceneObject* obj = FindIn(root, name);
    return obj && obj->activeInHierarchy();
}

std::map<int32_t, game::CharacterSelectListUi*> ShownRows(const game::CharacterInfoPopup& popup) {
    std::map<int32_t, game::CharacterSelectListUi*> out;
    // The popup also keeps row objects that are switched off; those and empty references are
    // skipped. Should two active rows report the same index, the later one wins.
    for (const auto& ref : popup.listUis())
        if (game::CharacterSelectListUi* row = ref.Get();
            row && row->sceneObject().activeInHierarchy())
            out[row->ListIdx()] = row;
    return out;
}

game::CharacterSelectListUi& ShownRow(const game::CharacterInfoPopup& popup, int32_t listIdx) {
    auto rows = ShownRows(popup);
    EXPECT_TRUE(rows.count(listIdx)) << "row " << listIdx << " not shown";
    return *rows[listIdx];
}

std::filesystem::path ShopTest::EditedTables(
    const std::function<void(const std::filesystem::path&)>& edit) {
    const std::filesystem::path root = CopyTables(test_support::ShippedResources() / "Json");
    edit(root / "Json");
    return root;
}

// The lambda may hold `edit` by reference because EditedTables calls it before returning.
std::filesystem::path ShopTest::ShippedWithCharacters(
    const std::function<void(platform::JsonValue&)>& edit) {
    return EditedTables([&edit](const std::filesystem::path& jsonDir) {
        const std::filesystem::path table = jsonDir / "character.json";
        std::ifstream in(table);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        platform::JsonValue json = platform::JsonValue::parse(text);
        edit(json["character"]);
        // The whole text was read above, so truncating the file here loses nothing. The temporary
        // stream is closed at the end of this statement, which puts the table on disk before any
        // boot reads it.
        std::ofstream(table) << json.dump(2);
    });
}

void ShopTest::StartLobby(const std::filesystem::path& resources) {
    // `withSounds` is read here, so a test has to set it before this call.
    RegisterContent(resources.empty() ? test_support::ShippedResources() : resources, withSounds);
    game::GameScene* found = LoadGameScene(game::GamePageType::Lobby, "GameScene");
    ASSERT_NE(found, nullptr);
    Step();
    found->PlayGame();
    Step(30);
}

void ShopTest::StartGame(const std::function<void(const std::filesystem::path&)>& editTables) {
    const std::filesystem::path root =
        editTables ? EditedTables(editTables) : test_support::ShippedResources();
    RegisterGame(root);
    ASSERT_NE(LoadGameScene(game::GamePageType::Lobby, std::string(game::ConstHelper::kGameScene)),
              nullptr);
    // The first focus reloads the (empty) save and opens the tap guide; close it unanswered.
    Step(6);
    ASSERT_NE(scene(), nullptr);
    popups().ForceHidePopup();
    Step(40);  // past the fade from black
}

void ShopTest::Tap(const platform::ui::Widget& widget, int count) {
    const platform::ui::UiRoot* root = platform::ui::UiRoot::Of(widget.sceneObject());
    ASSERT_NE(root, nullptr);
    const platform::Vector2 at = root->CanvasToScreen(widget.CanvasRect().center());
    // Clearing input before and after the step confines the taps to this one frame.
    platform::Input::BeginFrame();
    for (int i = 0; i < count; ++i) platform::Input::AddTap(at);
    world->Step(1.0 / 60);
    platform::Input::BeginFrame();
}

int32_t ShopTest::Open(game::PopupType type, game::PopupFinishCallback cb, int frames) {
    const int32_t idx =
        popups().ShowPopup(type, game::PopupBtType::kOk, nullptr,
                           [this, cb = std::move(cb)](game::BtResultType r, const std::any& d) {
                               // Recorded before `cb` runs, so the callback already finds its own
                               // close in the list.
                               closes.push_back({r, d});
                               if (cb) cb(r, d);
                           });
    Step(frames);
    return idx;
}

game::InvenInfo& ShopTest::inven() const {
    return info->invenInfo();
}

void ShopTest::SetGems(double gems) {
    // Adds the difference: with 30 gems and a target of 1000 it adds 970, and a lower target gives
    // a negative amount.
    inven().AddMoney(game::MoneyType::Gem, gems - inven().Gem());
}

void ShopTest::SetInventory(const std::function<void(game::InvenData&)>& edit) {
    game::InvenData data = inven().data();
    edit(data);
    ASSERT_TRUE(inven().SyncClouadData(game::SaveMgr::EncodeClassData(data)));
}

bool ShopTest::ClickHeardWithin(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (game::SoundMgr* sound = game::SoundMgr::InstanceIfExists())
            for (platform::AudioSource* s : sound->busyChannels())
                if (s->clip() && s->clip()->name().find("click") != std::string::npos &&
                    s->isPlaying())
                    return true;
        // The check precedes the step, so sounds already playing on entry count, while the state
        // after the last step is not looked at.
        Step();
    }
    return false;
}

}  // namespace shop_test
