// The trainer shop on the real game: the two tabs by category, each row's texts, the button
// that is enabled exactly when the purchase can be paid in the trainer's own currency, the
// refresh after a purchase, and the ways out.
#include "shop/trainer_popup.h"

#include <algorithm>
#include <fstream>

#include "data/resource_mgr.h"
#include "platform/json/json.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "shop/trainer_list_ui.h"
#include "shop_env.h"
#include "state/arena_data.h"
#include "state/inven_info.h"

namespace shop_test {
namespace {

using game::BtResultType;
using game::PopupType;
using game::TrainerListUi;
using game::TrainerPopup;

// Fixture for the trainer shop. A test opens the popup with OpenShop, changes the save through
// SetWallet or SetTrainerLevel, and reads the result from the row components. Neither setter
// touches a row, so the tests call Refresh on the rows they read after using one.
class TrainerPopupTest : public ShopTest {
  protected:
    TrainerPopup* OpenShop() {
        idx = Open(PopupType::TrainerPopup, nullptr, 2);
        return Popup<TrainerPopup>(idx);
    }
    // The rows on show, top to bottom.
    std::vector<TrainerListUi*> Rows(const TrainerPopup& popup) const {
        // ListIdx is the key that gives the rows their place on screen; the order inside listUis()
        // is not relied on.
        return RowsOnShow(popup.listUis(), [](const TrainerListUi& row) { return row.ListIdx(); });
    }
    std::vector<std::string> Ids(const TrainerPopup& popup) const {
        std::vector<std::string> ids;
        for (TrainerListUi* row : Rows(popup)) ids.push_back(row->trainerId());
        return ids;
    }
    // Searches the selected tab's rows only. Null therefore also means "on the other tab", and the
    // table-driven tests use that to decide when to switch.
    TrainerListUi* Row(const TrainerPopup& popup, std::string_view id) const {
        for (TrainerListUi* row : Rows(popup))
            if (row->trainerId() == id) return row;
        return nullptr;
    }
    void SetWallet(double gold, double gems) {
        SetInventory([&](game::InvenData& d) {
            d._currBalance = gold;
            d._gem = gems;
        });
    }
    // Writes the level straight into the inventory's arena data, without a purchase or its cost.
    // An id that matches no trainer there changes nothing and reports nothing.
    void SetTrainerLevel(const std::string& id, double level) {
        SetInventory([&](game::InvenData& d) {
            for (game::TrainerData& t : d.arenaData()._trainers)
                if (t._id == id) t._level = level;
        });
    }
    // Calls the toggle's tap handler directly, so no pointer input or frame is involved.
    static void TapTab(TrainerPopup& popup, int i) {
        popup._panelTabs[static_cast<size_t>(i)]->OnTap({0, 0});
    }
    static std::string Caption(std::string_view id) { return game::ResourceMgr::GetCapt(id); }

    int32_t idx = -1;
};

TEST_F(TrainerPopupTest, TheTabsSplitTheArenasTrainersByCategory) {
    StartGame();
    TrainerPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->curTabIdx(), 0);
    EXPECT_TRUE(popup->_panelTabs[0]->value());
    EXPECT_FALSE(popup->_panelTabs[1]->value());
    EXPECT_EQ(popup->_tabLbs[0]->text(), Caption("trainer_tab_0"));
    EXPECT_EQ(popup->_tabLbs[1]->text(), Caption("trainer_tab_1"));
    using IdList = std::vector<std::string>;
    // Comparing whole lists pins the order and the number of rows as well as the membership.
    EXPECT_EQ(Ids(*popup), (IdList{"trainer_mia", "trainer_leo", "trainer_hana", "trainer_otto"}));
    Shot("trainer_popup_gold_tab");

    // The selected tab shows it by more than its colour: full size with a pointer under it.
    auto pointed = [&popup](int i) {
        // All three signs must agree: the pointer exists, it is active together with its parents,
        // and the tab's scale is exactly 1.
        platform::SceneObject& tab = popup->_panelTabs[static_cast<size_t>(i)]->sceneObject();
        platform::Transform* pointer = tab.transform().Find("SelectedPointer");
        return pointer != nullptr && pointer->sceneObject().activeInHierarchy() &&
               tab.transform().localScale().x == 1.0f;
    };
    Step();
    EXPECT_TRUE(pointed(0));
    EXPECT_FALSE(pointed(1));
    TapTab(*popup, 1);
    Step();
    EXPECT_FALSE(pointed(0));
    EXPECT_TRUE(pointed(1));
    EXPECT_EQ(popup->curTabIdx(), 1);
    EXPECT_FALSE(popup->_panelTabs[0]->value()) << "the tabs are one radio set";
    EXPECT_EQ(Ids(*popup), (IdList{"trainer_suri", "trainer_rex", "trainer_nova"}));
    // Taken while three rows are on show. The count must still be the same once four show again,
    // so the list has to keep the hidden component rather than drop it and build another.
    const size_t made = popup->listUis().size();
    // No step follows this tap: the rows must have changed by the time the tap returns.
    TapTab(*popup, 0);
    EXPECT_EQ(Ids(*popup), (IdList{"trainer_mia", "trainer_leo", "trainer_hana", "trainer_otto"}));
    EXPECT_EQ(popup->listUis().size(), made) << "the row components are reused";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TrainerPopupTest, ATabWithoutTrainersOfItsCategoryShowsNoRows) {
    // The first arena keeps only its gold trainers.
    StartGame([](const std::filesystem::path& json) {
        std::ifstream in(json / "arena.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The adjacent literals join into one comma-separated list. It must match the table letter
        // for letter and in order, so a change to the shipped trainers stops the test here, before
        // anything is replaced.
        const std::string all =
            "trainer_mia,trainer_leo,trainer_hana,trainer_otto,trainer_suri,trainer_rex,trainer_"
            "nova";
        const size_t at = text.find(all);
        ASSERT_NE(at, std::string::npos);
        // Only the first match is replaced; a later arena with the same list would keep all seven.
        text.replace(at, all.size(), "trainer_mia,trainer_leo");
        std::ofstream(json / "arena.json") << text;
    });
    TrainerPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup).size(), 2u);
    TapTab(*popup, 1);
    // The data list and the components are checked separately: the two gold rows shown a moment
    // ago must be hidden, not merely left without data.
    EXPECT_TRUE(popup->traners().empty());
    EXPECT_TRUE(Rows(*popup).empty());
}

TEST_F(TrainerPopupTest, RowsShowTheHireCaptionOrTheLevelAndWhatTheTrainerImproves) {
    StartGame();
    TrainerPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    TrainerListUi* mia = Row(*popup, "trainer_mia");
    ASSERT_NE(mia, nullptr);
    EXPECT_EQ(mia->_nameLb->text(), "Mia") << "the table's name, shown as written";
    EXPECT_EQ(mia->_iconSp->spriteName(), "icon_trainer_mia");
    EXPECT_NE(platform::ui::SpriteAtlas::Find("icon_trainer_mia"), nullptr)
        << "the coach's portrait is painted";
    EXPECT_EQ(mia->_levelLb->text(), Caption("employ"));
    EXPECT_EQ(mia->_nextCostLb->text(), "300") << "the hire cost";

    const std::string costLess = Caption("costdown_g_n");
    const auto costdown = [&](std::string_view stat) {
        std::string s = costLess;
        // Puts the stat's caption in place of the three characters "{0}". The caption must contain
        // that placeholder, since std::string::replace throws when find returns npos.
        s.replace(s.find("{0}"), 3, Caption(stat));
        return s;
    };
    struct Case {
        const char* id;
        std::string text;
    };
    // Expected lines in display order, joined by single line breaks with none at the end.
    // Trainer_otto covers the longest form: one stat, experience, then two cost-down lines, four
    // in all.
    const Case cases[] = {
        {"trainer_mia", Caption("mpd_g_n")},
        // Two stats, two lines.
        {"trainer_leo", Caption("tap_v_g_n") + "\n" + Caption("velocity_g_n")},
        // Stamina then recovery: the stamina line alone, no line break after it.
        {"trainer_hana", Caption("hp_g_n")},
        {"trainer_otto", Caption("mpd_g_n") + "\n" + Caption("exp_g_n") + "\n" + costdown("mpd") +
                             "\n" + costdown("tap_v")},
        // Recovery only: no stat line; experience and cost-down lines.
        {"trainer_nova", Caption("exp_g_n") + "\n" + costdown("hp")},
    };
    // BenefitText works from the id alone, so trainer_nova can be checked while the gold tab is
    // the one selected.
    for (const Case& c : cases) EXPECT_EQ(TrainerListUi::BenefitText(c.id), c.text) << c.id;
    // Index 3 is trainer_otto's case; keep it in step when adding cases above it.
    EXPECT_EQ(Row(*popup, "trainer_otto")->_currStatLb->text(), cases[3].text);

    // Levels through the number formatter; "MAX" at the maximum, where the button goes.
    struct Level {
        const char* id;
        double level;
        const char* text;
        bool button;
    };
    // The pair 9 and 10 brackets trainer_otto's maximum: at 9 the button stays, at 10 it goes.
    // Trainer_rex at 12 also reads "MAX". 1500 and 1e6 show that the level text is shortened, to
    // 1.50K and 1M.
    const Level levels[] = {
        {"trainer_mia", 1, "Level 1", true},
        {"trainer_mia", 1500, "Level 1.50K", true},
        {"trainer_otto", 9, "Level 9", true},
        {"trainer_otto", 10, "MAX", false},
        {"trainer_rex", 12, "MAX", false},
        {"trainer_suri", 1e6, "Level 1M", true},  // no maximum: never "MAX"
    };
    for (const Level& l : levels) {
        SetTrainerLevel(l.id, l.level);
        TrainerListUi* row = Row(*popup, l.id);
        if (!row) {
            // With two tabs, 1 - index is the other one: 0 gives 1 and 1 gives 0. The row must be
            // looked up again afterwards, because the components are reused for other trainers.
            TapTab(*popup, 1 - popup->curTabIdx());
            row = Row(*popup, l.id);
        }
        ASSERT_NE(row, nullptr) << l.id;
        row->Refresh();
        EXPECT_EQ(row->_levelLb->text(), l.text) << l.id << " " << l.level;
        EXPECT_EQ(row->_nextCostBt->sceneObject().activeSelf(), l.button) << l.id << " " << l.level;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TrainerPopupTest, TheButtonIsEnabledExactlyWhenTheTrainersOwnCurrencyPays) {
    StartGame();
    TrainerPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    // Mia is hired for 300 gold, Suri for 30 gems.
    struct Case {
        const char* id;
        double gold;
        double gems;
        bool enabled;
        const char* icon;
    };
    // Each currency is tried at exactly the price, which must pay, and at one unit less, which
    // must not. In the refused cases the other currency is huge, so a check on the wrong balance
    // would enable the button.
    const Case cases[] = {
        {"trainer_mia", 300, 0, true, "icon_gold"},
        {"trainer_mia", 299, 1e9, false, "icon_gold_disabled"},  // gems do not pay a gold trainer
        {"trainer_suri", 0, 30, true, "icon_ticket"},
        {"trainer_suri", 1e9, 29, false, "icon_ticket_disabled"},
    };
    for (const Case& c : cases) {
        SetWallet(c.gold, c.gems);
        if (!Row(*popup, c.id)) TapTab(*popup, 1 - popup->curTabIdx());
        TrainerListUi* row = Row(*popup, c.id);
        ASSERT_NE(row, nullptr) << c.id;
        row->Refresh();
        EXPECT_EQ(row->_nextCostBt->isEnabled(), c.enabled)
            << c.id << " " << c.gold << "/" << c.gems;
        EXPECT_EQ(row->_upgradeLb->activeSelf(), c.enabled) << c.id;
        EXPECT_EQ(row->_moneyIconSp->spriteName(), c.icon) << c.id;
        if (c.enabled) Shot(std::string("trainer_row_enabled_") + c.id);

        // Pressing buys exactly when the button said so.
        const double levelBefore = inven().GetTrainerLv(c.id);
        // Calls the handler directly instead of Click, so in the refused cases the row itself has
        // to turn the purchase down.
        row->OnClickBt();
        EXPECT_EQ(inven().GetTrainerLv(c.id), levelBefore + (c.enabled ? 1 : 0)) << c.id;
        // One sum covers both wallets. In the paid cases the other currency is 0, so gold > 0
        // picks Mia's 300 and otherwise Suri's 30 applies; both sums end at 0. A refused case must
        // leave the sum untouched.
        EXPECT_EQ(inven().Balance() + inven().Gem(),
                  c.gold + c.gems - (c.enabled ? (c.gold > 0 ? 300 : 30) : 0));
        // Back to unhired for the next case. Mia left at level 1 would cost 200 instead of 300,
        // and the next case's 299 gold would then pay.
        SetTrainerLevel(c.id, 0);
    }
}

TEST_F(TrainerPopupTest, BuyingRefreshesTheRowAndTheOthersFollowTheNewBalance) {
    StartGame();
    TrainerPopup* popup = OpenShop();
    ASSERT_NE(popup, nullptr);
    SetWallet(1300, 0);  // Mia hires for 300, Leo for 1200: both affordable, not both
    // The wallet was changed behind the popup, so each row is refreshed by hand to start from 1300
    // gold.
    for (TrainerListUi* row : Rows(*popup)) row->Refresh();
    TrainerListUi* mia = Row(*popup, "trainer_mia");
    TrainerListUi* leo = Row(*popup, "trainer_leo");
    ASSERT_TRUE(mia && leo);
    EXPECT_TRUE(leo->_nextCostBt->isEnabled());

    // From here on the test calls no Refresh: the click alone must update both rows. 1300 - 300
    // leaves 1000, which is short of Leo's 1200.
    mia->_nextCostBt->Click();
    EXPECT_EQ(inven().GetTrainerLv("trainer_mia"), 1);
    EXPECT_EQ(inven().Balance(), 1000);
    EXPECT_EQ(mia->_levelLb->text(), "Level 1");
    EXPECT_EQ(mia->_nextCostLb->text(), "200") << "the level cost now: 200 x 1^1.9";
    EXPECT_TRUE(mia->_nextCostBt->isEnabled()) << "1000 gold pays the next level";
    EXPECT_FALSE(leo->_nextCostBt->isEnabled()) << "the other rows follow the new balance";
    EXPECT_EQ(leo->_moneyIconSp->spriteName(), "icon_gold_disabled");
    Step(3);
    Shot("trainer_popup_after_hire");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TrainerPopupTest, TheCloseButtonAndTheBackKeyCloseWithCancel) {
    StartGame();
    for (const bool backKey : {false, true}) {
        // Drops the closes recorded in the previous round, so the count of one below belongs to
        // this way out alone.
        closes.clear();
        TrainerPopup* popup = OpenShop();
        ASSERT_NE(popup, nullptr);
        if (backKey)
            PressBack();
        else
            FindIn(popup->sceneObject(), "CloseBt")->GetComponent<platform::ui::Button>()->Click();
        ASSERT_EQ(closes.size(), 1u) << backKey;
        EXPECT_EQ(closes[0].result, BtResultType::kCancel);
        EXPECT_FALSE(closes[0].data.has_value());
        EXPECT_FALSE(popups().ExistPopup());
        // Lets a frame pass after the close before the loop opens the shop again.
        Step();
    }
}

}  // namespace
}  // namespace shop_test
