/*
 * Builds the object trees of the character and store popups and of the rows in their lists, and
 * registers the two popups by type. Each popup starts with ShopFrame, which creates the popup
 * component and its surroundings, and then RowList adds a scroll view with a fixed number of row
 * shells. The shells hold a shared row template instead of finished rows. While building, the
 * functions store the widgets in fields of the game components and bind buttons to those
 * components' handlers, so the component must exist before its widgets.
 */
#include "assets/collection_popup_templates.h"

#include <string>
#include <string_view>
#include <vector>

#include "assets/popup_kit.h"
#include "fx/ui_prefab_loader.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "shop/character_info_popup.h"
#include "shop/character_select_list_ui.h"
#include "shop/store_info_popup.h"
#include "shop/store_select_list_ui.h"
#include "ui/popup_manager.h"

namespace assets {
namespace {

using game::PopupType;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;
using platform::render::TextAlign;

constexpr Vector2 kFrameSize{660, 1080};
// Children of the frame are placed from its centre with y upwards, so the top edge lies at 1080 /
// 2 = 540.
constexpr float kFrameTop = kFrameSize.y * 0.5f;
constexpr Vector2 kRowSize{600, 160};
// The steps include the gap between rows: 176 leaves 16 below a row 160 high, and the store's 150
// leaves 14 below one of 136.
constexpr int kCharacterRowStep = 176;
constexpr int kStoreRowStep = 150;
// Toggles of one group switch each other off; the store's tabs form their own.
constexpr int kStoreTabGroup = 74;

const Color kBonusText{1.0f, 0.86f, 0.38f, 1};
const Color kInUseText{0.62f, 1.0f, 0.5f, 1};
const Color kInUseGlow{1.0f, 0.82f, 0.3f, 1};

// Dimmer, frame, the title on a ribbon across the frame's top edge and the round close button.
template <class P>
SceneObject* ShopFrame(World& w, std::string_view kind, const char* titleCapt, P*& popup) {
    SceneObject* root = nullptr;
    // Has to come first: it fills in both pointers, root for everything attached below and popup
    // for the close button's handler. The popup reaches the caller through the reference
    // parameter.
    popup = PopupKit::Root<P>(w, kind, root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, kFrameSize);
    // Centred on the top edge, so half of its 88 units stand above the frame.
    ui::SpriteWidget* ribbon =
        PopupKit::Sprite(w, *frame, "Ribbon", "ui_button_blue", {0, kFrameTop, 0}, {380, 88},
                         PopupKit::kButtonDepth);
    ribbon->SetType(ui::SpriteType::Sliced);
    ui::Label* title = PopupKit::Label(w, ribbon->sceneObject(), "_titleLb", {0, 2, 0}, {360, 70},
                                       42, {}, PopupKit::kButtonLabelDepth);
    title->SetBold(true);
    title->SetOutline(Color{0.07f, 0.2f, 0.45f, 1});
    PopupKit::Captioned(title, titleCapt);
    // Centred at (300, 530), the button sticks out 12 units to the right of the frame and 32 above
    // it.
    ui::Button* close = PopupKit::Button(w, *frame, "CloseBt", "ui_round_button",
                                         {kFrameSize.x * 0.5f - 30, kFrameTop - 10, 0}, {84, 84},
                                         PopupKit::Bind(popup, &P::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {46, 46},
                     PopupKit::kButtonLabelDepth);
    return root;
}

// A clipping scroll view with a recycled list of `rows` row shells, each building its content
// from `rowTemplate` when first shown.
template <class P>
void RowList(World& w, SceneObject& frame, P* popup, Vector3 pos, Vector2 viewSize, int rowStep,
             int rows, const std::shared_ptr<const platform::ObjectTemplate>& rowTemplate) {
    // P needs the fields _scrollView and _uiWrap, which are set at the end. The content object
    // sits between view and rows, and the recycled list is attached to it.
    SceneObject* viewObj = PopupKit::Group(w, frame, "_scrollView", pos);
    auto* view = viewObj->AddComponent<ui::ScrollView>();
    view->SetMovement(ui::ScrollMovement::Vertical);
    view->SetClipping(true, viewSize);
    SceneObject* content = PopupKit::Group(w, *viewObj, "Content");
    auto* wrap = content->AddComponent<ui::RecycledList>();
    // The list and the starting positions below must use the same step, or the rows would be laid
    // out by two different spacings.
    wrap->SetItemSize(rowStep);
    // Rows go downwards from the content's origin: with a step of 176 they start at 0, -176, -352
    // and so on. The character popup's seven shells span 1232 units, more than its view of 960.
    for (int i = 0; i < rows; ++i) {
        SceneObject* row =
            PopupKit::Group(w, *content, "Row" + std::to_string(i), {0, -1.0f * rowStep * i, 0});
        auto* loader = row->AddComponent<game::UIPrefabLoader>();
        loader->_createPrefab = rowTemplate;
    }
    popup->_scrollView = view;
    popup->_uiWrap = wrap;
}

// Icon on the left, two lines of text in the middle, and on the right the buy button, the equip
// button and the in-use badge. Those three share one position and none is hidden here, so which
// one shows has to be decided through the row's fields.
SceneObject* BuildCharacterRow(World& w) {
    SceneObject* root = w.CreateObject("CharacterSelectListUi");
    auto* row = root->AddComponent<game::CharacterSelectListUi>();

    // The in-use mark: a warm glow around the row and a badge where the buttons go.
    SceneObject* selected = PopupKit::Group(w, *root, "_selectedSp");
    // Being 12 units larger than the row in both directions, the glow shows as a border of 6 on
    // each side.
    ui::SpriteWidget* glow =
        PopupKit::Sprite(w, *selected, "Glow", "ui_bar_fill", {0, 0, 0},
                         {kRowSize.x + 12, kRowSize.y + 12}, PopupKit::kFrameDepth);
    glow->SetType(ui::SpriteType::Sliced);
    glow->SetColor(kInUseGlow);

    ui::SpriteWidget* bg = PopupKit::Sprite(w, *root, "Bg", "ui_panel_light", {0, 0, 0}, kRowSize);
    bg->SetType(ui::SpriteType::Sliced);

    // The ring is 132 wide and the icon 120, which leaves a rim of 6 around the icon.
    PopupKit::Sprite(w, *root, "IconRing", "ui_round_button", {-218, 0, 0}, {132, 132},
                     PopupKit::kButtonDepth);
    row->_iconSp = PopupKit::Sprite(w, *root, "_iconSp", "", {-218, 0, 0}, {120, 120},
                                    PopupKit::kButtonLabelDepth);

    // Left-aligned in a box from x = -135, so the text starts 17 units to the right of the ring's
    // edge at -152. The description below uses the same left edge.
    ui::Label* name = PopupKit::Label(w, *root, "_nameLb", {-10, 30, 0}, {250, 50}, 36, {},
                                      PopupKit::kButtonLabelDepth);
    name->SetAlignment(TextAlign::Left);
    name->SetBold(true);
    row->_nameLb = name;
    ui::Label* desc = PopupKit::Label(w, *root, "_descLb", {-10, -26, 0}, {250, 64}, 24, {},
                                      PopupKit::kButtonLabelDepth);
    desc->SetAlignment(TextAlign::Left);
    desc->SetColor(kBonusText);
    row->_descLb = desc;

    const Vector3 buttonPos{196, 0, 0};
    const Vector2 buttonSize{180, 88};
    ui::Button* buy =
        PopupKit::Button(w, *root, "_buyBt", "ui_button_green", buttonPos, buttonSize,
                         PopupKit::Bind(row, &game::CharacterSelectListUi::OnClickBuyBt));
    row->_buyBt = buy;
    // Icon and price are children of the button, so they move and disappear with it.
    row->_buyIconSp =
        PopupKit::Sprite(w, buy->sceneObject(), "_buyIconSp", game::CharacterSelectListUi::kBuyIcon,
                         {-52, 0, 0}, {50, 50}, PopupKit::kButtonLabelDepth);
    ui::Label* cost = PopupKit::Label(w, buy->sceneObject(), "_buyCostLb", {22, 0, 0}, {110, 60},
                                      34, {}, PopupKit::kButtonLabelDepth);
    cost->SetBold(true);
    row->_buyCostLb = cost;

    // Filled in by the call below through its last argument; the caption can be attached only
    // after that.
    ui::Label* equipLb = nullptr;
    ui::Button* equip = PopupKit::Button(
        w, *root, "_equipBt", "ui_button_blue", buttonPos, buttonSize,
        PopupKit::Bind(row, &game::CharacterSelectListUi::OnClickEquipBt), "EquipLb", {}, &equipLb);
    PopupKit::Captioned(equipLb, "equip");
    row->_equipBt = equip;

    // A child of the selected group and not of the row itself, so switching that one object shows
    // or hides glow and badge together.
    ui::SpriteWidget* badge = PopupKit::Sprite(w, *selected, "Badge", "ui_bar_bg", buttonPos,
                                               {180, 70}, PopupKit::kButtonDepth);
    badge->SetType(ui::SpriteType::Sliced);
    ui::Label* inUse = PopupKit::Label(w, badge->sceneObject(), "_boughtLb", {0, 0, 0}, {170, 60},
                                       30, {}, PopupKit::kButtonLabelDepth);
    inUse->SetBold(true);
    inUse->SetColor(kInUseText);
    PopupKit::Captioned(inUse, "in_use");
    row->_boughtLb = inUse;
    row->_selectedSp = selected;
    return root;
}

// The list's view reaches from 456 down to -504, below the ribbon's lower edge at 496 and inside
// the frame's bottom at -540.
SceneObject* BuildCharacterInfo(World& w) {
    game::CharacterInfoPopup* popup = nullptr;
    SceneObject* root = ShopFrame(w, "CharacterInfoPopup", "character_title", popup);
    // The lookup goes by name and its result is used unchecked, so the name must stay equal to the
    // one the frame object gets. BuildStoreInfo depends on it in the same way.
    SceneObject* frame = &root->transform().Find("Frame")->sceneObject();
    // Every tab would list the same runners, so the template shows none (the handlers stay).
    RowList(w, *frame, popup, {0, -24, 0}, {620, 960}, kCharacterRowStep, 7,
            CharacterRowTemplate());
    return root;
}

// Condition text above a progress bar, with the buy button to their right.
SceneObject* BuildStoreRow(World& w) {
    SceneObject* root = w.CreateObject("StoreSelectListUi");
    auto* row = root->AddComponent<game::StoreSelectListUi>();
    ui::SpriteWidget* bg =
        PopupKit::Sprite(w, *root, "Bg", "ui_panel_light", {0, 0, 0}, {kRowSize.x, 136});
    bg->SetType(ui::SpriteType::Sliced);
    ui::Label* condition = PopupKit::Label(w, *root, "_conditionLb", {-80, 30, 0}, {380, 44}, 28,
                                           {}, PopupKit::kButtonLabelDepth);
    condition->SetAlignment(TextAlign::Left);
    row->_conditionLb = condition;
    ui::SpriteWidget* barBg = PopupKit::Sprite(w, *root, "_progressSl", "ui_bar_bg", {-80, -26, 0},
                                               {380, 30}, PopupKit::kButtonDepth);
    barBg->SetType(ui::SpriteType::Sliced);
    // The slider sits on the bar's background object. Its foreground is the fill sprite, which has
    // the same size as the background and the Filled type, so a part of it can be shown.
    auto* slider = barBg->sceneObject().AddComponent<ui::Slider>();
    ui::SpriteWidget* fill = PopupKit::Sprite(w, barBg->sceneObject(), "Fill", "ui_bar_fill",
                                              {0, 0, 0}, {380, 30}, PopupKit::kButtonLabelDepth);
    fill->SetType(ui::SpriteType::Filled);
    slider->SetForeground(fill);
    row->_progressSl = slider;
    // One depth step above the fill, which covers the same area as this label.
    row->_progressLb = PopupKit::Label(w, barBg->sceneObject(), "_progressLb", {0, 0, 0}, {380, 30},
                                       20, {}, PopupKit::kButtonLabelDepth + 1);
    row->_buyBt = PopupKit::Button(w, *root, "_buyBt", "ui_button_green", {200, 0, 0}, {170, 84},
                                   PopupKit::Bind(row, &game::StoreSelectListUi::OnClickBuyBt));
    return root;
}

SceneObject* BuildStoreInfo(World& w) {
    game::StoreInfoPopup* popup = nullptr;
    SceneObject* root = ShopFrame(w, "StoreInfoPopup", "store_title", popup);
    SceneObject* frame = &root->transform().Find("Frame")->sceneObject();
    // White on the lit tab, navy on the grey ones.
    popup->_menuTabActiveColor = Color{1, 1, 1, 1};
    // Both colours are set on the popup and not on the labels, since a label's colour depends on
    // which tab is lit.
    popup->_menuTabDeactiveColor = Color{0.2f, 0.25f, 0.4f, 1};

    using Handler = void (game::StoreInfoPopup::*)();
    // The order matters: entry i belongs to the tab built in round i of the loop below.
    constexpr Handler kTabHandlers[] = {
        &game::StoreInfoPopup::OnClickFirstTabBt, &game::StoreInfoPopup::OnClickSecondTabBt,
        &game::StoreInfoPopup::OnClickThirdTabBt, &game::StoreInfoPopup::OnClickFourthTabBt,
        &game::StoreInfoPopup::OnClickFifthTabBt};
    SceneObject* tabs = PopupKit::Group(w, *frame, "Tabs", {0, kFrameTop - 110, 0});
    const Vector2 tabSize{120, 76};
    // Tab centres lie 124 apart, from -248 to 248, so tabs 120 wide leave gaps of 4 and end at
    // 308, within the frame's half width of 330.
    for (int i = 0; i < 5; ++i) {
        ui::SpriteWidget* tabBg =
            PopupKit::Sprite(w, *tabs, "Tab" + std::to_string(i), "ui_button_grey",
                             {(i - 2) * 124.0f, 0, 0}, tabSize, PopupKit::kButtonDepth);
        tabBg->SetType(ui::SpriteType::Sliced);
        auto* toggle = tabBg->sceneObject().AddComponent<ui::Toggle>();
        toggle->group = kStoreTabGroup;
        // As large as the tab, so the blue sprite hides the grey one completely while the toggle
        // is on.
        ui::SpriteWidget* on =
            PopupKit::Sprite(w, tabBg->sceneObject(), "Checkmark", "ui_button_blue", {0, 0, 0},
                             tabSize, PopupKit::kButtonLabelDepth);
        on->SetType(ui::SpriteType::Sliced);
        toggle->SetCheckmark(on);
        // The handler is bound here and captured by value, so neither i nor the local table is
        // needed later. Changes to off are ignored; otherwise the tab being left would run its
        // handler too.
        toggle->AddOnChange([handler = PopupKit::Bind(popup, kTabHandlers[i])](bool isOn) {
            if (isOn) handler();
        });
        ui::Label* lb = PopupKit::Label(w, tabBg->sceneObject(), "TabLb", {0, 0, 0}, {116, 70}, 22,
                                        {}, PopupKit::kButtonLabelDepth + 1);
        lb->SetBold(true);
        // Toggle and label are added in the same round, which keeps both lists in step: the same
        // index means the same tab.
        popup->_panelTabs.emplace_back(toggle);
        popup->_tabLbs.emplace_back(lb);
    }

    // The list has nothing to show; a faint gem keeps its area from looking broken.
    ui::SpriteWidget* mark =
        PopupKit::Sprite(w, *frame, "EmptyMark", "icon_ticket", {0, -80, 0}, {220, 220});
    // White keeps the icon's own colours, and the low alpha makes it faint.
    mark->SetColor(Color{1, 1, 1, 0.16f});
    // The view spans 330 down to -490, clear of the tabs, whose lower edge is at 430 - 38 = 392.
    // It shares its centre with the gem.
    RowList(w, *frame, popup, {0, -80, 0}, {620, 820}, kStoreRowStep, 6, StoreRowTemplate());
    return root;
}

}  // namespace

// The template is created on the first call and shared afterwards, so all character row shells
// point to the same object.
std::shared_ptr<const platform::ObjectTemplate> CharacterRowTemplate() {
    static const auto tpl = std::make_shared<const platform::ObjectTemplate>(BuildCharacterRow);
    return tpl;
}

// Shared in the same way as the character row's template, with one instance for all store rows.
std::shared_ptr<const platform::ObjectTemplate> StoreRowTemplate() {
    static const auto tpl = std::make_shared<const platform::ObjectTemplate>(BuildStoreRow);
    return tpl;
}

// The build functions are handed over without being called, so registering creates no popup
// objects here.
void RegisterCollectionPopups() {
    PopupKit::RegisterTemplate(PopupType::CharacterInfoPopup, BuildCharacterInfo);
    PopupKit::RegisterTemplate(PopupType::StoreInfoPopup, BuildStoreInfo);
}

}  // namespace assets
