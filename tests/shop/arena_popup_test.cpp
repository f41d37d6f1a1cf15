// The arena shop on the real game: every arena in table order, the lock by level, the buy
// button by gold, equip and the in-use mark, and the scene reloading into the new arena.
#include "shop/arena_popup.h"

#include <algorithm>

#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/resource_mgr.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "shop/arena_list_ui.h"
#include "shop_env.h"
#include "sim/game_scene.h"
#include "sim/theme_data.h"
#include "state/arena_data.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"

namespace shop_test {
namespace {

using game::ArenaListUi;
using game::ArenaPopup;
using game::BtResultType;
using game::PopupType;

// Runs the arena popup over a started game. Rows are looked up by arena id and read through their
// widgets, so a check sees what the player would see and not merely what the inventory holds.
class ArenaPopupTest : public ShopTest {
  protected:
    ArenaPopup* OpenShop() {
        idx = Open(PopupType::ArenaPopup, nullptr, 2);
        return Popup<ArenaPopup>(idx);
    }
    std::vector<ArenaListUi*> Rows(const ArenaPopup& popup) const {
        // The table order check relies on the rows coming back sorted by the list index that this
        // callback supplies.
        return RowsOnShow(popup.listUis(), [](const ArenaListUi& row) { return row.listIdx(); });
    }
    ArenaListUi* Row(const ArenaPopup& popup, std::string_view id) const {
        // Searches the rows in view, so an arena that is scrolled out of sight gives null just as
        // an unknown id does.
        for (ArenaListUi* row : Rows(popup))
            if (row->arenaId() == id) return row;
        return nullptr;
    }
    // What a row shows: l(ock), b(uy), e(quip), u(se mark).
    static std::string Shows(const ArenaListUi& row) {
        // The letters come in a fixed order, so one text comparison covers four widgets: "b" means
        // the buy button alone, while "lb" would be a locked row that still offers it.
        std::string s;
        if (row._levelUi->activeSelf()) s += 'l';
        if (row._buyBt->sceneObject().activeSelf()) s += 'b';
        if (row._equipBt->sceneObject().activeSelf()) s += 'e';
        if (row._selectedSp->activeSelf()) s += 'u';
        return s;
    }
    std::string ThemeName() const {
        // Empty while there is no scene or no theme, so it can be called in the middle of a
        // reload.
        const game::ThemeData* theme = scene() ? scene()->currentTheme() : nullptr;
        return theme ? theme->themeName : std::string();
    }
    // Steps until the scene has been reloaded, or gives up. The old scene is followed by its
    // handle: the new GameScene may well be built at the freed one's address.
    bool WaitForReload(const platform::Ref<game::GameScene>& before) {
        for (int i = 0; i < 120; ++i) {
            Step();
            // Both conditions are needed. Once the old scene is gone there may be no new one yet,
            // and the theme could not be read at that point.
            if (!before.IsValid() && scene()) return true;
        }
        return false;
    }

    int32_t idx = -1;
};

TEST_F(ArenaPopupTest, RowsFollowTheLevelOwnershipAndGold) {
    StartGame();
    ArenaPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->totalCount(), static_cast<int32_t>(game::ResLookup::Arenas().ids().size()));
    std::vector<std::string> ids;
    for (ArenaListUi* row : Rows(*popup)) ids.push_back(row->arenaId());
    // The rows in view, from the top: the arenas in table order.
    const auto& table = game::ResLookup::Arenas().ids();
    // Without a minimum the comparison below would pass for an empty list, since it takes as many
    // table entries as there are rows.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids, std::vector<std::string>(
                       table.begin(), table.begin() + static_cast<std::ptrdiff_t>(ids.size())))
        << "the arenas in table order";
    ArenaListUi* harbor = Row(*popup, "harbor");
    ASSERT_NE(harbor, nullptr);
    EXPECT_EQ(harbor->_nameLb->text(), game::ResourceMgr::GetCapt("arena_harbor"));
    EXPECT_EQ(harbor->_unlockLvLb->text(), "Level 16");
    EXPECT_EQ(harbor->_iconSp->spriteName(), "icon_arena_harbor");
    EXPECT_NE(platform::ui::SpriteAtlas::Find("icon_arena_harbor"), nullptr)
        << "the arena's picture is painted";
    Shot("arena_popup_new_game");

    // Harbor opens at level 16 for 1.8M gold.
    struct Case {
        const char* what;
        double level;
        double gold;
        bool ownHarbor;
        bool useHarbor;
        std::string meadow, harbor;
        bool buyEnabled;
        const char* buyIcon;
    };
    // At level 1 the lock wins even with 1e12 gold, and owning harbor does not lift it. At level
    // 16 a balance of 1800000 meets the cost and enables the button, while 1799999 leaves it on
    // show but disabled. An owned arena offers equip with no gold at all, and putting harbor in
    // use moves the mark there and gives meadow the equip button.
    const Case cases[] = {
        {"new game", 1, 1e12, false, false, "u", "l", false, ""},
        {"owned but above the level", 1, 0, true, false, "u", "l", false, ""},
        {"exactly the cost", 16, 1.8e6, false, false, "u", "b", true, "icon_gold"},
        {"one gold short", 16, 1.8e6 - 1, false, false, "u", "b", false, "icon_gold_disabled"},
        {"owned, not in use", 16, 0, true, false, "u", "e", false, ""},
        {"owned and in use", 16, 0, true, true, "e", "u", false, ""},
    };
    for (const Case& c : cases) {
        // The cases edit one shared inventory, so the fields they depend on are all set again.
        // Cutting the list to one entry keeps meadow and drops a harbor added by an earlier case;
        // index 1 then means the harbor just added, so a case that uses harbor must also own it.
        SetInventory([&](game::InvenData& d) {
            d._level = c.level;
            d._currBalance = c.gold;
            d._arenas.resize(1);
            d._useArenaIdx = 0;
            if (c.ownHarbor) d._arenas.emplace_back("harbor");
            if (c.useHarbor) d._useArenaIdx = 1;
        });
        // The inventory was edited directly, so the rows are brought up to date through the popup
        // before they are read. The same row object is expected to go on showing harbor
        // throughout.
        popup->OnSelectItem(-1);
        EXPECT_EQ(Shows(*Row(*popup, "meadow")), c.meadow) << c.what;
        EXPECT_EQ(Shows(*harbor), c.harbor) << c.what;
        // An empty icon name marks the cases in which the buy button is hidden; its state, icon
        // and cost are not compared then.
        if (*c.buyIcon) {
            EXPECT_EQ(harbor->_buyBt->isEnabled(), c.buyEnabled) << c.what;
            EXPECT_EQ(harbor->_buyIconSp->spriteName(), c.buyIcon) << c.what;
            EXPECT_EQ(harbor->_buyCostLb->text(), "1.80M") << c.what;
        }
        EXPECT_EQ(harbor->_unlockConentsLb->text(), "") << c.what;
        if (std::string_view(c.what) == "exactly the cost") Shot("arena_popup_can_buy");
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ArenaPopupTest, BuyingAnArenaPaysAndReloadsTheSceneInItsTheme) {
    StartGame();
    const std::string meadowTheme = ThemeName();
    // Five gold more than the price, so the balance left over shows that exactly 1800000 was
    // taken.
    SetInventory([](game::InvenData& d) {
        d._level = 16;
        d._currBalance = 1.8e6 + 5;
    });
    ArenaPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    ArenaListUi* harbor = Row(*popup, "harbor");
    ASSERT_NE(harbor, nullptr);
    // Taken before the click, because the purchase itself sets off the reload that this handle is
    // used to detect.
    const platform::Ref<game::GameScene> before(scene());

    harbor->_buyBt->Click();
    EXPECT_TRUE(inven().HasArena("harbor"));
    // Unlike a character, a bought arena is put in use at once.
    EXPECT_EQ(inven().UsedArena(), "harbor");
    EXPECT_EQ(inven().Balance(), 5);
    ASSERT_EQ(closes.size(), 1u) << "the scene move closes every popup";
    EXPECT_EQ(closes[0].result, BtResultType::kNone);
    ASSERT_TRUE(WaitForReload(before));
    EXPECT_NE(ThemeName(), meadowTheme);
    // Leaves out the first letter, so the theme's name may begin with an upper or lower case one.
    EXPECT_NE(ThemeName().find("arbor"), std::string::npos) << ThemeName();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ArenaPopupTest, EquipMakesAnOwnedArenaTheOneInUseAndTheArenaInUseChangesNothing) {
    StartGame();
    // Harbor is added behind meadow and the index in use is not touched, so meadow stays in use
    // and harbor shows its equip button.
    SetInventory([](game::InvenData& d) {
        d._level = 16;
        d._arenas.emplace_back("harbor");
    });
    ArenaPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    ArenaListUi* meadow = Row(*popup, "meadow");
    ArenaListUi* harbor = Row(*popup, "harbor");
    ASSERT_TRUE(meadow && harbor);
    Shot("arena_popup_owned");

    // The arena in use: no scene move, the rows are refreshed.
    const platform::Ref<game::GameScene> before(scene());
    // The mark is switched off by hand so that a refresh can be seen: if the rows were left alone
    // it would stay off.
    meadow->_selectedSp->SetActive(false);
    // Called directly, since the row of the arena in use does not show an equip button to press.
    meadow->OnClickEquipBt();
    EXPECT_TRUE(meadow->_selectedSp->activeSelf()) << "refreshed";
    EXPECT_TRUE(closes.empty());
    // Gives a reload 30 frames to happen, so that the valid handle afterwards means something.
    Step(30);
    EXPECT_TRUE(before.IsValid()) << "the scene was not reloaded";
    EXPECT_EQ(inven().UsedArena(), "meadow");

    const std::string meadowTheme = ThemeName();
    // The arena that was not in use takes the other path: the popup closes and the scene is
    // rebuilt in a different theme.
    harbor->_equipBt->Click();
    EXPECT_EQ(inven().UsedArena(), "harbor");
    ASSERT_EQ(closes.size(), 1u);
    ASSERT_TRUE(WaitForReload(before));
    EXPECT_NE(ThemeName(), meadowTheme);
}

TEST_F(ArenaPopupTest, TheCloseButtonAndTheBackKeyCloseWithCancel) {
    StartGame();
    for (const bool backKey : {false, true}) {
        // Emptied for each round, so that one entry means one close in this round.
        closes.clear();
        ArenaPopup* popup = OpenShop();
        ASSERT_NE(popup, nullptr);
        if (backKey)
            PressBack();
        else
            FindIn(popup->sceneObject(), "CloseBt")->GetComponent<platform::ui::Button>()->Click();
        ASSERT_EQ(closes.size(), 1u) << backKey;
        EXPECT_EQ(closes[0].result, BtResultType::kCancel);
        EXPECT_FALSE(popups().ExistPopup());
        Step();
    }
}

}  // namespace
}  // namespace shop_test
