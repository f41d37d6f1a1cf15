// The store popup: five captioned tabs with the current one highlighted, a list that stays
// empty on every tab, and the back key.
#include "shop/store_info_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "data/resource_mgr.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "shop/store_select_list_ui.h"
#include "shop_env.h"

namespace shop_test {
namespace {

using game::BtResultType;
using game::PopupType;
using game::StoreInfoPopup;

class StoreInfoPopupTest : public ShopTest {
  protected:
    void OpenStore() {
        idx = Open(PopupType::StoreInfoPopup,
                   [this](BtResultType r, const std::any&) { closes.push_back(r); });
        popup = Popup<StoreInfoPopup>(idx);
        ASSERT_NE(popup, nullptr);
    }
    // Every tab's caption is its own, only `current` is in the active colour and its toggle on.
    void ExpectTabs(int current) const {
        ASSERT_EQ(popup->_tabLbs.size(), 5u);
        ASSERT_EQ(popup->_panelTabs.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("tab " + std::to_string(i));
            const std::string capt = game::ResourceMgr::GetCapt("shop_tab_" + std::to_string(i));
            EXPECT_FALSE(capt.empty());
            EXPECT_EQ(popup->_tabLbs[i]->text(), capt);
            EXPECT_EQ(popup->_tabLbs[i]->color(),
                      i == current ? popup->_menuTabActiveColor : popup->_menuTabDeactiveColor);
            EXPECT_EQ(popup->_panelTabs[i]->value(), i == current);
        }
    }
    void ExpectEmptyList() const {
        EXPECT_EQ(popup->totalCount(), 0);
        const platform::ui::RecycledList* wrap = popup->_uiWrap.Get();
        ASSERT_NE(wrap, nullptr);
        ASSERT_FALSE(wrap->rows().empty());
        for (platform::SceneObject* row : wrap->rows())
            EXPECT_FALSE(row->activeInHierarchy()) << row->name();
        // Each row shell built its content once and keeps it hidden.
        EXPECT_EQ(popup->listUis().size(), wrap->rows().size());
    }

    int32_t idx = -1;
    StoreInfoPopup* popup = nullptr;
    std::vector<BtResultType> closes;
};

TEST_F(StoreInfoPopupTest, FiveCaptionedTabsOverAnEmptyListOnEveryTab) {
    StartLobby();
    OpenStore();
    ASSERT_NE(popup->_menuTabActiveColor, popup->_menuTabDeactiveColor);
    ExpectTabs(0);
    ExpectEmptyList();
    Render("store_info");
    for (int tab : {3, 1, 4, 2, 0}) {
        SCOPED_TRACE("tapped tab " + std::to_string(tab));
        Tap(*popup->_panelTabs[tab]->sceneObject().GetComponent<platform::ui::SpriteWidget>());
        EXPECT_EQ(popup->curTabIdx(), tab);
        ExpectTabs(tab);
        ExpectEmptyList();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Opening switches the first tab on without running its handler: no click, one list build.
TEST_F(StoreInfoPopupTest, OpeningPlaysNoClickAndATabTapPlaysOne) {
    withSounds = true;
    StartLobby();
    Step(30);  // whatever the start played is over
    ASSERT_FALSE(ClickHeardWithin());
    OpenStore();
    EXPECT_FALSE(ClickHeardWithin()) << "opening clicked: the first tab's handler ran";
    EXPECT_TRUE(popup->_panelTabs[0]->value());
    Tap(*popup->_panelTabs[2]->sceneObject().GetComponent<platform::ui::SpriteWidget>());
    EXPECT_TRUE(ClickHeardWithin());
    ExpectTabs(2);
}

TEST_F(StoreInfoPopupTest, TheBackKeyAndTheCloseButtonCloseWithCancel) {
    StartLobby();
    OpenStore();
    PressBack();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], BtResultType::kCancel);
    Step();
    EXPECT_FALSE(game::PopupManager::Instance()->ExistPopup());

    OpenStore();
    platform::SceneObject* close = FindIn(popup->sceneObject(), "CloseBt");
    ASSERT_NE(close, nullptr);
    Tap(*close->GetComponent<platform::ui::SpriteWidget>());
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[1], BtResultType::kCancel);
}

}  // namespace
}  // namespace shop_test
