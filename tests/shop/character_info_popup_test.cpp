// The character collection over the running lobby: one row per character in table order, the
// three row states, buying with gems, equipping (the runner in the scene changes), the texts
// and the ways out.
#include "shop/character_info_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "data/character.h"
#include "data/character_loader.h"
#include "data/resource_mgr.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "shop/character_select_list_ui.h"
#include "shop_env.h"
#include "sim/character.h"
#include "sim/character_controller.h"
#include "state/inven_info.h"
#include "state/store_info.h"

namespace shop_test {
namespace {

using game::BtResultType;
using game::CharacterInfoPopup;
using game::CharacterSelectListUi;
using game::PopupType;

// Shipped character table: index, id, price.
constexpr int32_t kJay = 1, kPoppy = 2, kMilo = 3;
// Prices in gems, which have to agree with the shipped table. The balances in the tests are built
// from them: 60 and 59 lie on either side of Poppy's price, and paying it out of 150 leaves 90,
// too little for Milo.
constexpr double kPoppyCost = 60, kMiloCost = 150;

// Opens the collection over the lobby and reads its rows through their widgets. Buying and
// equipping mostly go through taps, and the outcome is checked in three places: the store info,
// the rows and the runner's model in the scene.
class CharacterInfoPopupTest : public ShopTest {
  protected:
    void OpenCollection() {
        idx = Open(PopupType::CharacterInfoPopup,
                   [this](BtResultType r, const std::any&) { closes.push_back(r); });
        popup = Popup<CharacterInfoPopup>(idx);
        // A failure here ends this helper but not the test that called it, as fatal assertions
        // return from the current function only.
        ASSERT_NE(popup, nullptr);
    }
    // The rows on screen by list index.
    std::map<int32_t, CharacterSelectListUi*> ShownRows() const {
        return shop_test::ShownRows(*popup);
    }
    // Takes the list index, which starts at 0, whereas the character constants start at 1: Poppy
    // is 2 in the table and 1 in the list. Hence the subtractions in the calls.
    CharacterSelectListUi& Row(int32_t listIdx) { return shop_test::ShownRow(*popup, listIdx); }
    struct RowState {
        bool buy, equip, inUse, buyEnabled;
        std::string gemIcon;
    };
    static RowState StateOf(CharacterSelectListUi& row) {
        // Visibility is asked for in the whole hierarchy, so a button under a hidden parent does
        // not count as shown. The enabled flag and the icon are read even when the buy button is
        // hidden, and mean something only when it is on show.
        return {row._buyBt->sceneObject().activeInHierarchy(),
                row._equipBt->sceneObject().activeInHierarchy(),
                row._selectedSp->activeInHierarchy(), row._buyBt->isEnabled(),
                row._buyIconSp->spriteName()};
    }
    static const std::vector<std::string>& Ids() {
        return game::ResourceMgr::Instance()->characterLoader().ids();
    }
    double Gems() const { return info->invenInfo().Gem(); }
    // Follows the running scene's controller to the model that is really attached, so a check
    // fails if equipping changes the stored choice but not the runner. Without a model the name is
    // empty.
    std::string RunnerModelName() const {
        game::Character* model = scene()->_characterController->_character.Get();
        return model ? model->sceneObject().name() : std::string();
    }

    int32_t idx = -1;
    CharacterInfoPopup* popup = nullptr;
    // One entry per close, added by the callback that OpenCollection passes in. It is not emptied
    // on reopening, so a test that opens the popup twice ends up with two entries.
    std::vector<BtResultType> closes;
};

TEST_F(CharacterInfoPopupTest, EveryCharacterOfTheTableGetsARowInTableOrder) {
    StartLobby();
    OpenCollection();
    const auto& ids = Ids();
    ASSERT_EQ(popup->totalCount(), static_cast<int32_t>(ids.size()));
    // Keyed by list index, so a row that is in view at two scroll positions is counted once.
    std::map<int32_t, std::string> seen;
    // Checks the rows that are in view now against the table and adds them to the ones seen. It is
    // run again after each scroll, as row objects may by then stand for other characters.
    auto collect = [&] {
        for (auto [i, row] : ShownRows()) {
            ASSERT_LT(i, static_cast<int32_t>(ids.size()));
            EXPECT_EQ(row->characterId(), ids[i]) << "row " << i;
            const game::Res::Character* rec =
                game::ResourceMgr::Instance()->characterLoader().GetData(ids[i]);
            EXPECT_EQ(row->_nameLb->text(), rec->_name);
            EXPECT_EQ(row->_iconSp->spriteName(), rec->_iconName);
            EXPECT_NE(platform::ui::SpriteAtlas::Find(rec->_iconName), nullptr)
                << "no portrait " << rec->_iconName;
            seen[i] = row->characterId();
        }
    };
    collect();
    EXPECT_EQ(seen.count(0), 1u);
    // The list holds fewer row objects than characters: the last ones show once scrolled to.
    for (float amount : {0.25f, 0.5f, 0.75f, 1.0f}) {
        // Quarter steps down the list; the final count fails if a character is skipped between two
        // of them.
        popup->_scrollView->SetDragAmount(0, amount);
        Step(2);
        collect();
    }
    // Together with the bounds check on each index, equal sizes mean that every index of the table
    // has been on screen.
    EXPECT_EQ(seen.size(), ids.size());
    // The blank row below the last one stays hidden.
    for (auto [i, row] : ShownRows()) EXPECT_LT(i, static_cast<int32_t>(ids.size()));
}

TEST_F(CharacterInfoPopupTest, RowStatesFollowOwnershipUseAndTheGemBalance) {
    StartLobby();
    // Adding a character makes it owned without putting it in use, so Jay keeps the mark.
    info->storeInfo().AddCharacter(kMilo);  // owned, not in use
    struct Case {
        const char* what;
        double gems;
        int32_t listIdx;
        RowState want;
    };
    // The first two cases have no gems, which shows that the mark and the equip button do not
    // depend on the balance. For Poppy, 60 gems enable the button, while 59 leave it visible but
    // disabled and with the greyed icon.
    const Case cases[] = {
        {"in use: only the mark", 0, kJay - 1, {false, false, true, false, "icon_ticket_disabled"}},
        {"owned: equip", 0, kMilo - 1, {false, true, false, false, "icon_ticket_disabled"}},
        {"exactly the price", kPoppyCost, kPoppy - 1, {true, false, false, true, "icon_ticket"}},
        {"one gem short",
         kPoppyCost - 1,
         kPoppy - 1,
         {true, false, false, false, "icon_ticket_disabled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the popup is opened, because the rows work out their state from the balance
        // when they are filled.
        SetGems(c.gems);
        OpenCollection();
        const RowState got = StateOf(Row(c.listIdx));
        EXPECT_EQ(got.buy, c.want.buy);
        EXPECT_EQ(got.equip, c.want.equip);
        EXPECT_EQ(got.inUse, c.want.inUse);
        // For a character that is already owned the enabled flag and the icon belong to a hidden
        // button, so they are left out.
        if (c.want.buy) {
            EXPECT_EQ(got.buyEnabled, c.want.buyEnabled);
            EXPECT_EQ(got.gemIcon, c.want.gemIcon);
        }
        // The popup is closed after each case so that the next one opens with its own balance.
        PressBack();
        Step();
    }
}

TEST_F(CharacterInfoPopupTest, BuyingPaysTheGemsAndRefreshesTheOtherRows) {
    StartLobby();
    // Enough for either character but not for both, so buying Poppy has to change Milo's row as
    // well.
    SetGems(kMiloCost);
    OpenCollection();
    CharacterSelectListUi& poppy = Row(kPoppy - 1);
    CharacterSelectListUi& milo = Row(kMilo - 1);
    // Makes sure that the button starts out enabled; otherwise finding it disabled at the end
    // would prove nothing.
    ASSERT_TRUE(milo._buyBt->isEnabled());

    Tap(*poppy._buyBt->sceneObject().GetComponent<platform::ui::SpriteWidget>());
    EXPECT_DOUBLE_EQ(Gems(), kMiloCost - kPoppyCost);
    EXPECT_TRUE(info->storeInfo().ExistCharacter(kPoppy));
    EXPECT_FALSE(info->storeInfo().UsedCharacter(kPoppy)) << "buying does not equip";
    const RowState bought = StateOf(poppy);
    EXPECT_FALSE(bought.buy);
    EXPECT_TRUE(bought.equip);
    EXPECT_FALSE(bought.inUse);
    // Milo's price is now out of reach, and its row says so without being touched.
    EXPECT_FALSE(milo._buyBt->isEnabled());
    EXPECT_EQ(milo._buyIconSp->spriteName(), "icon_ticket_disabled");
    EXPECT_EQ(Popup<CharacterInfoPopup>(idx), popup) << "the popup stays open";
}

TEST_F(CharacterInfoPopupTest, AHurriedDoubleTapPaysOnce) {
    StartLobby();
    // Twice the price, so that a second purchase could be paid for. If both taps bought, the
    // balance would be 0 and not 60.
    SetGems(kPoppyCost * 2);
    OpenCollection();
    // Both taps land in one frame; the second finds the equip button where the buy button was.
    Tap(*Row(kPoppy - 1)._buyBt->sceneObject().GetComponent<platform::ui::SpriteWidget>(), 2);
    EXPECT_DOUBLE_EQ(Gems(), kPoppyCost);
    EXPECT_TRUE(info->storeInfo().ExistCharacter(kPoppy));
    EXPECT_FALSE(StateOf(Row(kPoppy - 1)).buy);
}

TEST_F(CharacterInfoPopupTest, AFailedPurchaseChangesNothing) {
    StartLobby();
    // Poppy's row is filled while the balance is 59, which leaves its button disabled.
    SetGems(kPoppyCost - 1);
    OpenCollection();
    CharacterSelectListUi& poppy = Row(kPoppy - 1);
    // Enough gems arrive behind the popup's back; the row is not told yet.
    SetGems(kMiloCost - 1);
    CharacterSelectListUi& milo = Row(kMilo - 1);
    // The handler is called directly because the disabled button would stand in the way. It has to
    // check the balance itself: 149 gems do not cover 150.
    milo.OnClickBuyBt();  // one gem short
    EXPECT_DOUBLE_EQ(Gems(), kMiloCost - 1);
    EXPECT_FALSE(info->storeInfo().ExistCharacter(kMilo));
    // The new balance of 149 would pay for Poppy, so a refresh would have enabled this button.
    // That it is still disabled shows that the rows were left alone.
    EXPECT_FALSE(poppy._buyBt->isEnabled()) << "a failed purchase refreshes no rows";
}

TEST_F(CharacterInfoPopupTest, EquippingPutsTheCharacterOnTheRunner) {
    StartLobby();
    // Fixes the starting point, so that finding Poppy later is a real change of model.
    EXPECT_NE(RunnerModelName().find("Jay"), std::string::npos) << RunnerModelName();
    SetGems(kPoppyCost);
    OpenCollection();
    Tap(*Row(kPoppy - 1)._buyBt->sceneObject().GetComponent<platform::ui::SpriteWidget>());
    // The row is looked up again after the purchase, and the tap now goes to the equip button that
    // has replaced the buy button.
    Tap(*Row(kPoppy - 1)._equipBt->sceneObject().GetComponent<platform::ui::SpriteWidget>());
    // The store, the model and the rows are checked after one more frame.
    Step();
    EXPECT_TRUE(info->storeInfo().UsedCharacter(kPoppy));
    EXPECT_NE(RunnerModelName().find("Poppy"), std::string::npos) << RunnerModelName();
    const RowState poppy = StateOf(Row(kPoppy - 1));
    const RowState jay = StateOf(Row(kJay - 1));
    EXPECT_TRUE(poppy.inUse);
    EXPECT_FALSE(poppy.equip);
    EXPECT_FALSE(jay.inUse);
    EXPECT_TRUE(jay.equip) << "the character put aside can be equipped again";
    Render("character_info_equipped");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterInfoPopupTest, BonusAndPriceGoThroughTheFormatters) {
    // Poppy with a fractional bonus and a four-digit price, Milo with a price below one gem.
    StartLobby(ShippedWithCharacters([](platform::JsonValue& chars) {
        // Changes the loaded character data for this test alone, so the price constants above do
        // not apply here. 2.5 has to keep its fraction, 10 has to show none, and 1500 is shortened
        // to 1.50K.
        chars["runner_poppy"]["mpdPercent"] = 2.5;
        chars["runner_poppy"]["cost"] = 1500;
        chars["runner_milo"]["mpdPercent"] = 10;
        chars["runner_milo"]["cost"] = 0.5;
    }));
    struct Case {
        game::LangType lang;
        const char* poppy;
        const char* milo;
        const char* jay;
    };
    // The bonus line is a caption: each language reads it in its own words.
    const Case cases[] = {
        {game::LangType::En, "Gold per Distance +2.5%", "Gold per Distance +10%",
         "Gold per Distance +0%"},
        {game::LangType::Kr, "거리당 골드 +2.5%", "거리당 골드 +10%", "거리당 골드 +0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poppy);
        // Set before opening, so that the rows are filled in the language of the case.
        mgr->SetLangType(c.lang);
        OpenCollection();
        EXPECT_EQ(Row(kPoppy - 1)._descLb->text(), c.poppy);
        EXPECT_EQ(Row(kPoppy - 1)._buyCostLb->text(), "1.50K");
        EXPECT_EQ(Row(kMilo - 1)._descLb->text(), c.milo);
        EXPECT_EQ(Row(kMilo - 1)._buyCostLb->text(), "500Kᵗʰ");
        EXPECT_EQ(Row(kJay - 1)._descLb->text(), c.jay);
        Render(std::string("character_bonus_") + (c.lang == game::LangType::Kr ? "kr" : "en"));
        // Closed without a button, so that the next language starts with a newly opened popup.
        popups().ForceHidePopup();
        Step(2);
    }
}

TEST_F(CharacterInfoPopupTest, TabsShowTheSameListFromTheTop) {
    StartLobby();
    OpenCollection();
    // Starts at the bottom, as does every later round through the scroll at the end of the loop. A
    // tab that failed to go back to the top would leave row 0 out of view.
    popup->_scrollView->SetDragAmount(0, 1);
    Step(2);
    ASSERT_EQ(ShownRows().count(0), 0u) << "scrolled away from the first row";
    // The first tab comes last, so that choosing it is a change from another tab and not a press
    // on the one already open.
    const std::function<void(CharacterInfoPopup&)> tabs[] = {
        [](CharacterInfoPopup& p) { p.OnClickSecondTabBt(); },
        [](CharacterInfoPopup& p) { p.OnClickThirdTabBt(); },
        [](CharacterInfoPopup& p) { p.OnClickFourthTabBt(); },
        [](CharacterInfoPopup& p) { p.OnClickFifthTabBt(); },
        [](CharacterInfoPopup& p) { p.OnClickFirstTabBt(); }};
    for (const auto& tab : tabs) {
        tab(*popup);
        Step();
        EXPECT_EQ(popup->totalCount(), static_cast<int32_t>(Ids().size()));
        const auto rows = ShownRows();
        ASSERT_EQ(rows.count(0), 1u) << "tab " << popup->curTabIdx() << " starts at the top";
        EXPECT_EQ(rows.at(0)->characterId(), Ids()[0]);
        // The block flag is the one difference checked between tabs: it is set on the first tab
        // and clear on the other four, although the characters are the same.
        EXPECT_EQ(rows.at(0)->isBlock(), popup->curTabIdx() == 0);
        popup->_scrollView->SetDragAmount(0, 1);
        Step(2);
    }
}

TEST_F(CharacterInfoPopupTest, TheBackKeyAndTheCloseButtonCloseWithCancel) {
    StartLobby();
    OpenCollection();
    Step();  // template captions resolve when their labels start
    Render("character_info");
    PressBack();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], BtResultType::kCancel);
    // The result arrives during the key press, but the popup is looked up only after a frame has
    // passed, when it must be gone.
    Step();
    EXPECT_EQ(Popup<CharacterInfoPopup>(idx), nullptr);

    // The second way out is tried on a newly opened popup, after the first one has gone.
    OpenCollection();
    platform::SceneObject* close = FindIn(popup->sceneObject(), "CloseBt");
    ASSERT_NE(close, nullptr);
    Tap(*close->GetComponent<platform::ui::SpriteWidget>());
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[1], BtResultType::kCancel);
    // The manager must not keep a closed popup on its books after either way out.
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup());
}

}  // namespace
}  // namespace shop_test
