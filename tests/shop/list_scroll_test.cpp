// The character collection scrolled the way a player does it: a drag from any part of the list
// (a name, an icon, a row's background, the gap between rows, the list's side margin), the wheel
// under the pointer, and the arrow and page keys; a short press on a row's button still clicks,
// and a popup over the list keeps it still.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "assets/popup_templates.h"
#include "data/character_loader.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "shop/character_info_popup.h"
#include "shop/character_select_list_ui.h"
#include "shop_env.h"
#include "state/res_lookup.h"
#include "state/store_info.h"

namespace shop_test {
namespace {

using game::CharacterInfoPopup;
using game::CharacterSelectListUi;
using platform::Input;
using platform::Key;
using platform::Vector2;

// The collection's rows are 176 units apart in a 960-unit view; eight runners make 8 × 176 units
// of content, with no blank row under the last one.
constexpr float kRowStep = 176, kViewHeight = 960;
// The list holds every runner of the tables.
float ScrollRange() {
    return static_cast<float>(game::ResLookup::Characters().ids().size()) * kRowStep - kViewHeight;
}

class ListScrollTest : public ShopTest {
  protected:
    void OpenCollection() {
        idx = Open(game::PopupType::CharacterInfoPopup);
        popup = Popup<CharacterInfoPopup>(idx);
        ASSERT_NE(popup, nullptr);
        Step();
        root = platform::ui::UiRoot::Of(popup->sceneObject());
        ASSERT_NE(root, nullptr);
        top = ContentY();
    }
    float ContentY() const { return popup->_uiWrap->transform().localPosition().y; }
    float Scrolled() const { return ContentY() - top; }
    std::map<int32_t, CharacterSelectListUi*> ShownRows() const {
        return shop_test::ShownRows(*popup);
    }
    CharacterSelectListUi& Row(int32_t listIdx) { return shop_test::ShownRow(*popup, listIdx); }
    // Window pixels of a point given in a row's own units (its centre is (0, 0)).
    Vector2 OnRow(const CharacterSelectListUi& row, Vector2 local) const {
        const platform::Vector3 c = row.transform().position();
        return root->CanvasToScreen({c.x + local.x, c.y + local.y});
    }
    Vector2 At(const platform::ui::Widget& w) const {
        return root->CanvasToScreen(w.CanvasRect().center());
    }
    Vector2 At(const platform::ui::Button& b) const {
        return At(*b.sceneObject().GetComponent<platform::ui::SpriteWidget>());
    }

    // Press, move by `by` window pixels over four frames, release.
    void Drag(Vector2 from, Vector2 by) {
        Input::AddPress(from);
        Input::SetPointer(from, true);
        Step();
        for (int k = 1; k <= 4; ++k) {
            Input::SetPointer(from + by * (static_cast<float>(k) / 4), true);
            Step();
        }
        Input::SetPointer(from + by, false);
        Input::AddTap(from + by);
        Step();
    }
    // A press and its release at one point, a frame apart.
    void Click(Vector2 at) {
        Input::AddPress(at);
        Input::SetPointer(at, true);
        Step();
        Input::SetPointer(at, false);
        Input::AddTap(at);
        Step();
    }
    void Wheel(Vector2 at, float notches) {
        Input::SetPointer(at, false);
        Input::AddWheel(notches);
        Step();
    }
    void PressKey(Key key) {
        Input::AddKeyDown(key);
        Input::AddKeyUp(key);
        Step();
    }
    // Window pixels of `units` canvas units.
    float Px(float units) const { return units * root->pixelScale(); }

    int32_t idx = -1;
    CharacterInfoPopup* popup = nullptr;
    platform::ui::UiRoot* root = nullptr;
    float top = 0;
};

TEST_F(ListScrollTest, ADragFromAnyPartOfTheListScrollsIt) {
    StartLobby();
    OpenCollection();
    struct Case {
        const char* what;
        Vector2 onRow;  // row 1's own units
    };
    const Case cases[] = {
        {"the name", {-60, 30}},
        {"the bonus text", {-60, -26}},
        {"the portrait", {-218, 0}},
        {"the row's background", {60, -70}},
        {"the gap below the row", {0, -88}},
        {"the list's side margin", {305, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 from = OnRow(Row(1), c.onRow);
        Drag(from, {0, -Px(150)});  // up: later rows come in
        EXPECT_NEAR(Scrolled(), 150, 0.5f);
        Drag(from + Vector2{0, -Px(150)}, {0, Px(150)});
        EXPECT_NEAR(Scrolled(), 0, 0.5f);
    }

    // Far up: the list stops at its end, where the last runners show.
    for (int i = 0; i < 4; ++i)
        Drag(OnRow(Row(ShownRows().begin()->first + 2), {-60, 30}), {0, -Px(900)});
    EXPECT_NEAR(Scrolled(), ScrollRange(), 0.5f);
    const auto rows = ShownRows();
    const int32_t last = popup->totalCount() - 1;
    ASSERT_EQ(rows.count(last), 1u) << "the last runner shows at the end";
    EXPECT_FALSE(rows.at(last)->_nameLb->text().empty());
    EXPECT_EQ(rows.count(0), 0u);
    // The last runner's row ends where the view ends: no empty slot under it.
    const platform::ui::ScrollView& view = *popup->_scrollView.Get();
    const float viewBottom = view.transform().position().y - kViewHeight / 2;
    const float lastBottom = rows.at(last)->transform().position().y - kRowStep / 2;
    EXPECT_NEAR(lastBottom, viewBottom, 0.5f);
    for (const auto& [i, row] : rows)
        EXPECT_LT(i, popup->totalCount()) << "a row past the last runner shows";
    Render("character_list_dragged_to_the_end");
    // A drag on the ribbon above the list moves nothing.
    const Vector2 title =
        At(*FindIn(popup->sceneObject(), "Ribbon")->GetComponent<platform::ui::SpriteWidget>());
    Drag(title, {0, Px(300)});
    EXPECT_NEAR(Scrolled(), ScrollRange(), 0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ListScrollTest, AShortPressOnARowButtonClicksItAndADragFromItDoesNot) {
    StartLobby();
    constexpr int32_t kMilo = 3, kPoppy = 2;
    info->storeInfo().AddCharacter(kMilo);
    SetGems(1000);
    OpenCollection();
    // Dragging from Poppy's buy button scrolls and buys nothing.
    Drag(At(*Row(kPoppy - 1)._buyBt), {0, -Px(100)});
    EXPECT_NEAR(Scrolled(), 100, 0.5f);
    EXPECT_DOUBLE_EQ(info->invenInfo().Gem(), 1000);
    // A press and release on Milo's equip button equips him.
    CharacterSelectListUi& milo = Row(kMilo - 1);
    Click(At(*milo._equipBt));
    EXPECT_TRUE(milo._selectedSp->activeInHierarchy());
    EXPECT_NEAR(Scrolled(), 100, 0.5f);
}

TEST_F(ListScrollTest, TheWheelScrollsTheListUnderThePointerARowPerNotch) {
    StartLobby();
    OpenCollection();
    const Vector2 overName = OnRow(Row(0), {-60, 30});
    Wheel(overName, -1);  // towards the player: down the list
    EXPECT_NEAR(Scrolled(), kRowStep, 0.5f);
    Wheel(overName, -1);
    EXPECT_NEAR(Scrolled(), 2 * kRowStep, 0.5f);
    Wheel(overName, -50);
    EXPECT_NEAR(Scrolled(), ScrollRange(), 0.5f) << "stops at the end";
    Wheel(overName, 0.5f);  // a touchpad's half notch
    EXPECT_NEAR(Scrolled(), ScrollRange() - kRowStep / 2, 0.5f);
    Wheel(overName, 10);
    EXPECT_NEAR(Scrolled(), 0, 0.5f) << "stops at the start";

    // Not under the pointer: the ribbon, the dim screen beside the popup.
    const Vector2 title =
        At(*FindIn(popup->sceneObject(), "Ribbon")->GetComponent<platform::ui::SpriteWidget>());
    Wheel(title, -1);
    Wheel({2, 2}, -1);
    EXPECT_NEAR(Scrolled(), 0, 0.5f);
}

TEST_F(ListScrollTest, ArrowAndPageKeysScrollTheListOnScreen) {
    StartLobby();
    OpenCollection();
    Input::SetPointer({2, 2}, false);  // beside the list: the keys still reach it
    struct Case {
        Key key;
        float scrolled;
    };
    const Case cases[] = {
        {Key::Down, kRowStep},
        {Key::Down, 2 * kRowStep},
        {Key::Up, kRowStep},
        // A page is the view less a row (784 units).
        {Key::PageDown, std::min(ScrollRange(), kRowStep + 784)},
        {Key::Up, std::min(ScrollRange(), kRowStep + 784) - kRowStep},
        {Key::PageUp, 0},
        // Pages on down the list stop at its end.
        {Key::PageDown, std::min(ScrollRange(), 784.0f)},
        {Key::PageDown, std::min(ScrollRange(), 2 * 784.0f)},
        {Key::PageDown, std::min(ScrollRange(), 3 * 784.0f)},
        {Key::PageDown, ScrollRange()},
    };
    for (const Case& c : cases) {
        PressKey(c.key);
        EXPECT_NEAR(Scrolled(), c.scrolled, 0.5f) << "key " << static_cast<int>(c.key);
    }
}

TEST_F(ListScrollTest, APopupOverTheListKeepsItStill) {
    StartLobby();
    assets::RegisterMessagePopups();
    OpenCollection();
    const Vector2 overName = OnRow(Row(1), {-60, 30});
    ASSERT_GE(popups().ShowMsgPopup(game::PopupBtType::kOk, "equip", "", nullptr), 0);
    Step(2);
    Drag(overName, {0, -Px(150)});
    Wheel(overName, -1);
    PressKey(Key::Down);
    PressKey(Key::PageDown);
    EXPECT_NEAR(Scrolled(), 0, 0.5f);
}

}  // namespace
}  // namespace shop_test
