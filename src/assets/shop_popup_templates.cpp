/*
 * Builds the object trees of the trainer and arena popups and of the rows in their lists. Each
 * popup builder makes the root with its popup component, adds the shared body through ShopBody,
 * then gives ShopList a template made from the matching row builder. Along the way the builders
 * store the widgets they create in the public fields of the popup and row components, and bind
 * button clicks to those components' methods. A widget left out of that wiring would not be
 * reachable through its field. RegisterShopPopups is the one entry point; everything else is local
 * to this file.
 */
#include "assets/shop_popup_templates.h"

#include <memory>
#include <string>

#include "assets/icon_fallback.h"
#include "assets/popup_kit.h"
#include "assets/tab_look.h"
#include "fx/ui_prefab_loader.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "shop/arena_list_ui.h"
#include "shop/arena_popup.h"
#include "shop/trainer_list_ui.h"
#include "shop/trainer_popup.h"
#include "ui/popup_manager.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;
using TextAlign = platform::render::TextAlign;

// With the origin at the centre, the frame's top edge is at y = 530 and its sides at x = ±330. The
// builders measure their offsets from these edges, so a change here moves the title, tabs and list
// along with the frame.
constexpr Vector2 kShopFrameSize{660, 1060};
constexpr float kListWidth = 600;
// Row heights set the scroll step, the starting positions and the size of the row back together.
// The offsets inside the row builders are fixed numbers, so they need checking when a height
// changes.
constexpr int kTrainerRowHeight = 210;
constexpr int kArenaRowHeight = 200;
const platform::Color kLevelYellow{1.0f, 0.85f, 0.3f, 1};
const platform::Color kSoftText{0.82f, 0.88f, 1.0f, 1};

// `pos` is the centre of the box, so the text begins at pos.x - size.x / 2. The trainer row relies
// on this: its name at -30 with width 260 and its benefit lines at 65 with width 450 both start at
// x = -160.
ui::Label* LeftLabel(World& w, SceneObject& parent, std::string name, Vector3 pos, Vector2 size,
                     int fontSize) {
    ui::Label* lb = PopupKit::Label(w, parent, std::move(name), pos, size, fontSize);
    lb->SetAlignment(TextAlign::Left);
    return lb;
}

// The list rows' shared back: a light rounded panel that lets drags through to the list.
void RowBack(World& w, SceneObject& row, float height) {
    // The back is 10 units shorter than the row, which leaves a gap of 10 between neighbouring
    // rows.
    ui::SpriteWidget* bg = PopupKit::Sprite(w, row, "Back", "ui_panel_light", {0, 0, 0},
                                            {kListWidth - 12, height - 10}, PopupKit::kFrameDepth);
    bg->SetType(ui::SpriteType::Sliced);
}

// An icon on a dark rounded plate; `fallback` shows while the table's icon is not painted.
ui::SpriteWidget* PlatedIcon(World& w, SceneObject& row, std::string name, Vector3 pos, float size,
                             std::string fallback) {
    ui::SpriteWidget* plate =
        PopupKit::Sprite(w, row, "IconPlate", "ui_bar_bg", pos, {size + 16, size + 16});
    plate->SetType(ui::SpriteType::Sliced);
    ui::SpriteWidget* icon = PopupKit::Sprite(w, plate->sceneObject(), std::move(name), "",
                                              {0, 0, 0}, {size, size}, PopupKit::kButtonDepth);
    ui::SpriteWidget* stand =
        PopupKit::Sprite(w, plate->sceneObject(), "Fallback", std::move(fallback), {0, 0, 0},
                         {size * 0.8f, size * 0.8f}, PopupKit::kButtonDepth);
    stand->sceneObject().SetActive(false);
    plate->sceneObject().AddComponent<IconFallback>(icon, stand);
    return icon;
}

// Frame, title and close button of a shop popup; returns the frame.
template <class P>
SceneObject* ShopBody(World& w, SceneObject& root, P* popup, std::string titleCapt,
                      std::string titleIcon) {
    PopupKit::Dimmer(w, root);
    SceneObject* frame = PopupKit::Frame(w, root, kShopFrameSize);
    const float top = kShopFrameSize.y * 0.5f;
    ui::Label* title = PopupKit::Label(w, *frame, "TitleLb", {0, top - 62, 0}, {400, 60}, 42);
    title->SetBold(true);
    PopupKit::Captioned(title, std::move(titleCapt));
    PopupKit::Sprite(w, *frame, "TitleIcon", std::move(titleIcon), {-170, top - 62, 0}, {64, 64});
    // The centre lands at (274, 474) and the button is 76 across, so it stays 18 units inside both
    // the top and the right edge of the frame.
    ui::Button* close = PopupKit::Button(w, *frame, "CloseBt", "ui_round_button",
                                         {kShopFrameSize.x * 0.5f - 56, top - 56, 0}, {76, 76},
                                         PopupKit::Bind(popup, &P::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {46, 46},
                     PopupKit::kButtonLabelDepth);
    return frame;
}

// A clipped vertical list of `rows` recycled rows of `rowHeight`, each carrying a loader of
// `rowTemplate`; the view's top edge at `top`.
template <class P>
void ShopList(World& w, SceneObject& frame, P* popup, float top, float height, int rowHeight,
              int rows, std::shared_ptr<const platform::ObjectTemplate> rowTemplate) {
    // The view's origin is its middle, hence half the height below `top`. For the trainer list,
    // top 325 and height 840 put it at y = -95, and the window ends at -515, just above the
    // frame's bottom edge at -530.
    SceneObject* viewObj = PopupKit::Group(w, frame, "_scrollView", {0, top - height * 0.5f, 0});
    auto* view = viewObj->AddComponent<ui::ScrollView>();
    view->SetMovement(ui::ScrollMovement::Vertical);
    view->SetClipping(true, {kListWidth, height});
    // Rows are placed by their centres, so the content starts half a row below the window's top.
    // For the trainer list this is 420 - 105 = 315 above the view's middle, or y = 220 in the
    // frame, and the first row's upper edge meets the window's top at 325.
    SceneObject* content =
        PopupKit::Group(w, *viewObj, "_uiWrap", {0, height * 0.5f - rowHeight * 0.5f, 0});
    auto* list = content->AddComponent<ui::RecycledList>();
    // Has to equal the spacing used in the loop below, or the recycled rows would not line up with
    // their starting places.
    list->SetItemSize(rowHeight);
    // `rows` counts row objects, not entries in the shop. It must exceed the number that can show
    // at once: a window of 900 over rows of 200 can touch six, so seven leave one to spare.
    for (int i = 0; i < rows; ++i) {
        SceneObject* row = PopupKit::Group(w, *content, "Row" + std::to_string(i),
                                           {0, -i * static_cast<float>(rowHeight), 0});
        auto* loader = row->AddComponent<game::UIPrefabLoader>();
        // All loaders share ownership of one template, which therefore outlives the builder that
        // made it.
        loader->_createPrefab = rowTemplate;
        loader->_arragement = game::GridArrangement::Vertical;
    }
    // P must have both of these fields.
    popup->_scrollView = view;
    popup->_uiWrap = list;
}

// Serves as the builder behind the row template, so it takes only the world and returns an
// unparented row. Whatever differs between trainers has to be filled in later through the fields
// set here.
SceneObject* BuildTrainerRow(World& w) {
    SceneObject* row = w.CreateObject("TrainerListUi");
    auto* rowUi = row->AddComponent<game::TrainerListUi>();
    RowBack(w, *row, kTrainerRowHeight);
    rowUi->_iconSp = PlatedIcon(w, *row, "_iconSp", {-226, 0, 0}, 100, "icon_trainer");

    ui::Label* name = LeftLabel(w, *row, "_nameLb", {-30, 72, 0}, {260, 40}, 30);
    name->SetBold(true);
    rowUi->_nameLb = name;
    ui::Label* level = LeftLabel(w, *row, "_levelLb", {-30, 40, 0}, {260, 30}, 24);
    level->SetColor(kLevelYellow);
    level->SetBold(true);
    rowUi->_levelLb = level;
    // The benefit lines (up to four) run under the name and the button, across the row, so that
    // even the longest stays at its size in the smallest window.
    ui::Label* stat = LeftLabel(w, *row, "_currStatLb", {65, -45, 0}, {450, 108}, 20);
    stat->SetColor(kSoftText);
    rowUi->_currStatLb = stat;

    ui::Button* bt =
        PopupKit::Button(w, *row, "_nextCostBt", "ui_button_green", {196, 50, 0}, {184, 80},
                         PopupKit::Bind(rowUi, &game::TrainerListUi::OnClickBt));
    rowUi->_nextCostBt = bt;
    // The gold icon, the cost and the arrow are children of the button, so their offsets count
    // from its centre and they move or hide with it.
    rowUi->_moneyIconSp = PopupKit::Sprite(w, bt->sceneObject(), "_moneyIconSp", "icon_gold",
                                           {-58, 0, 0}, {44, 44}, PopupKit::kButtonLabelDepth);
    ui::Label* cost = PopupKit::Label(w, bt->sceneObject(), "_nextCostLb", {22, 0, 0}, {120, 44},
                                      30, {}, PopupKit::kButtonLabelDepth);
    cost->SetBold(true);
    rowUi->_nextCostLb = cost;
    // A small up arrow on the button's corner while the next level can be bought.
    ui::SpriteWidget* up = PopupKit::Sprite(w, bt->sceneObject(), "_upgradeLb", "icon_levelup",
                                            {78, 42, 0}, {44, 44}, PopupKit::kButtonLabelDepth);
    // This field holds the scene object rather than the sprite, so the arrow can be switched on
    // and off as a whole.
    rowUi->_upgradeLb = &up->sceneObject();
    return row;
}

// A radio tab: a grey pill; the selected one green, full size, with white text and a pointer
// down to its list (TabLook).
ui::Toggle* Tab(World& w, SceneObject& parent, std::string name, Vector3 pos, ui::Label*& label,
                std::function<void()> onSelect) {
    ui::SpriteWidget* bg = PopupKit::Sprite(w, parent, std::move(name), "ui_button_grey", pos,
                                            {280, 78}, PopupKit::kButtonDepth);
    bg->SetType(ui::SpriteType::Sliced);
    auto* toggle = bg->sceneObject().AddComponent<ui::Toggle>();
    // Both tabs carry the same group number, which is what makes them one radio set.
    toggle->group = 1;
    // The same size as the grey background, so the green pill covers it completely when shown.
    ui::SpriteWidget* on = PopupKit::Sprite(w, bg->sceneObject(), "Checkmark", "ui_button_green",
                                            {0, 0, 0}, {280, 78}, PopupKit::kButtonDepth);
    on->SetType(ui::SpriteType::Sliced);
    toggle->SetCheckmark(on);
    label = PopupKit::Label(w, bg->sceneObject(), "Label", {0, 0, 0}, {270, 60}, 28, {},
                            PopupKit::kButtonLabelDepth);
    label->SetBold(true);
    // The tab's lower edge is 39 below its centre and the pointer spans 39 to 65 below, so the two
    // touch. With the tab at y = 380 the tip reaches 315, ten units past the list's top edge.
    ui::SpriteWidget* pointer =
        PopupKit::Sprite(w, bg->sceneObject(), "SelectedPointer", "ui_player_arrow", {0, -52, 0},
                         {34, 26}, PopupKit::kButtonLabelDepth);
    auto* look = bg->sceneObject().AddComponent<TabLook>();
    look->toggle = toggle;
    look->pointer = &pointer->sceneObject();
    look->label = label;
    // Only the tab turned on reacts; the one the radio set turns off stays quiet.
    toggle->AddOnChange([fn = std::move(onSelect)](bool value) {
        if (value) fn();
    });
    return toggle;
}

SceneObject* BuildTrainerPopup(World& w) {
    // Root fills this in by reference, so it may be used only after that call.
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::TrainerPopup>(w, "TrainerPopup", root);
    SceneObject* frame = ShopBody(w, *root, popup, "trainer_title", "icon_trainer");
    const float top = kShopFrameSize.y * 0.5f;
    ui::Label* first = nullptr;
    ui::Label* second = nullptr;
    // Centres at ±150 and a width of 280 leave 20 units between the tabs. The index order here
    // must match the label order in _tabLbs.
    popup->_panelTabs[0] = Tab(w, *frame, "FirstTab", {-150, top - 150, 0}, first,
                               PopupKit::Bind(popup, &game::TrainerPopup::OnClickFirstTabBt));
    popup->_panelTabs[1] = Tab(w, *frame, "SecondTab", {150, top - 150, 0}, second,
                               PopupKit::Bind(popup, &game::TrainerPopup::OnClickSecondTabBt));
    // The labels are copied here, so this has to come after both Tab calls have set them.
    popup->_tabLbs = {first, second};
    auto rowTemplate = std::make_shared<platform::ObjectTemplate>(BuildTrainerRow);
    // The window is exactly four rows high.
    ShopList(w, *frame, popup, top - 205, 4 * kTrainerRowHeight, kTrainerRowHeight, 7, rowTemplate);
    return root;
}

SceneObject* BuildArenaRow(World& w) {
    SceneObject* row = w.CreateObject("ArenaListUi");
    auto* rowUi = row->AddComponent<game::ArenaListUi>();
    RowBack(w, *row, kArenaRowHeight);
    // The plate is 140 + 16 = 156 wide and ends at x = -132, which leaves 12 units before the text
    // starting at -120.
    rowUi->_iconSp = PlatedIcon(w, *row, "_iconSp", {-210, 0, 0}, 140, "icon_arena");

    ui::Label* name = LeftLabel(w, *row, "_nameLb", {40, 52, 0}, {320, 44}, 32);
    name->SetBold(true);
    rowUi->_nameLb = name;
    ui::Label* contents = LeftLabel(w, *row, "_unlockConentsLb", {40, 14, 0}, {320, 30}, 20);
    contents->SetColor(kSoftText);
    rowUi->_unlockConentsLb = contents;

    // The buy button, the equip button and the in-use mark share this centre and size, so they
    // stand in one spot. The row component gets each of them and should show only one at a time.
    const Vector3 action{110, -42, 0};
    constexpr Vector2 kActionSize{260, 88};
    ui::Button* buy = PopupKit::Button(w, *row, "_buyBt", "ui_button_green", action, kActionSize,
                                       PopupKit::Bind(rowUi, &game::ArenaListUi::OnClickBt));
    rowUi->_buyBt = buy;
    rowUi->_buyIconSp = PopupKit::Sprite(w, buy->sceneObject(), "_buyIconSp", "icon_gold",
                                         {-88, 0, 0}, {48, 48}, PopupKit::kButtonLabelDepth);
    ui::Label* cost = PopupKit::Label(w, buy->sceneObject(), "_buyCostLb", {24, 0, 0}, {180, 48},
                                      32, {}, PopupKit::kButtonLabelDepth);
    cost->SetBold(true);
    rowUi->_buyCostLb = cost;

    // Button writes the new label through the pointer passed as its last argument, so the caption
    // can be attached only afterwards.
    ui::Label* equipLb = nullptr;
    ui::Button* equip = PopupKit::Button(w, *row, "_equipBt", "ui_button_blue", action, kActionSize,
                                         PopupKit::Bind(rowUi, &game::ArenaListUi::OnClickEquipBt),
                                         "_equipLb", "", &equipLb);
    PopupKit::Captioned(equipLb, "arena_equip");
    rowUi->_equipBt = equip;
    rowUi->_equipLb = equipLb;

    // The in-use mark: a gold-rimmed pill with a star.
    SceneObject* selected = PopupKit::Group(w, *row, "_selectedSp", action);
    // The group already stands at `action`, so the pill, star and text use offsets from that
    // point.
    ui::SpriteWidget* pill = PopupKit::Sprite(w, *selected, "Pill", "ui_bar_bg", {0, 0, 0},
                                              kActionSize, PopupKit::kButtonDepth);
    pill->SetType(ui::SpriteType::Sliced);
    PopupKit::Sprite(w, *selected, "Star", "icon_level", {-90, 0, 0}, {50, 50},
                     PopupKit::kButtonLabelDepth);
    ui::Label* inUse = PopupKit::Label(w, *selected, "InUseLb", {22, 0, 0}, {180, 48}, 30, {},
                                       PopupKit::kButtonLabelDepth);
    inUse->SetBold(true);
    inUse->SetColor(kLevelYellow);
    PopupKit::Captioned(inUse, "arena_in_use");
    rowUi->_selectedSp = selected;

    // The lock display: the row darkened, a padlock and the level that opens it.
    SceneObject* lock = PopupKit::Group(w, *row, "_levelUi");
    // Matches the size set in RowBack so that it covers the whole back; the two need to change
    // together. The padlock and level text use the label depth instead of the shade's button
    // depth.
    ui::SpriteWidget* shade =
        PopupKit::Sprite(w, *lock, "Shade", "ui_panel", {0, 0, 0},
                         {kListWidth - 12, kArenaRowHeight - 10}, PopupKit::kButtonDepth);
    shade->SetType(ui::SpriteType::Sliced);
    // An alpha of 0.55 keeps the row's icon and text visible through the shade.
    shade->SetColor(platform::Color{0.05f, 0.07f, 0.14f, 0.55f});
    // Unlike the in-use group, the lock group sits at the row's centre, so `action` has to be
    // added here: the padlock lands at (30, -42).
    PopupKit::Sprite(w, *lock, "Padlock", "icon_lock", {action.x - 80, action.y, 0}, {56, 56},
                     PopupKit::kButtonLabelDepth);
    ui::Label* unlockLv = PopupKit::Label(w, *lock, "_unlockLvLb", {action.x + 30, action.y, 0},
                                          {180, 48}, 30, {}, PopupKit::kButtonLabelDepth);
    unlockLv->SetBold(true);
    rowUi->_unlockLvLb = unlockLv;
    rowUi->_levelUi = lock;
    return row;
}

SceneObject* BuildArenaPopup(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::ArenaPopup>(w, "ArenaPopup", root);
    SceneObject* frame = ShopBody(w, *root, popup, "arena_title", "icon_arena");
    const float top = kShopFrameSize.y * 0.5f;
    auto rowTemplate = std::make_shared<platform::ObjectTemplate>(BuildArenaRow);
    // Without tabs the list can start higher, at y = 410, and ends at -490. The window shows four
    // and a half rows, so a cut-off row hints that the list scrolls.
    ShopList(w, *frame, popup, top - 120, 900, kArenaRowHeight, 7, rowTemplate);
    return root;
}

}  // namespace

// Hands over the builder functions themselves. They are invisible outside this file, so another
// shop popup built here needs its own line below to be available elsewhere.
void RegisterShopPopups() {
    PopupKit::RegisterTemplate(PopupType::TrainerPopup, BuildTrainerPopup);
    PopupKit::RegisterTemplate(PopupType::ArenaPopup, BuildArenaPopup);
}

}  // namespace assets
