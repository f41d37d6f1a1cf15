// Templates of the race result popup, its list row, and the unused game result popup.
#include <memory>
#include <string>

#include "assets/flight_kit.h"
#include "assets/popup_kit.h"
#include "assets/reward_popup_templates.h"
#include "fx/ui_prefab_loader.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_widget.h"
#include "screens/game_result_popup.h"
#include "screens/rank_list_ui.h"
#include "screens/rank_popup.h"
#include "ui/popup_manager.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;

// Builds the object trees for a ranking row, the race result popup that lists such rows, and a
// second score popup. RegisterResultPopups hands the builders to the resource and popup
// registries. BuildRank fetches the row template back by kRankListUiPath, so the registration has
// to come before the first BuildRank call. Each builder adds a game component, creates its widgets
// through PopupKit and FlightKit, and stores pointers to them in the component's fields. Control
// returns to the popup components through the bound button handlers and, in the race popup,
// through the last prize gem.
constexpr Vector2 kRankRowSize{540, 92};
// Rows are 92 high, so a step of 104 leaves a gap of 12. The content's start, the list's item size
// and the row offsets all use this value, and they must agree for the rows to line up.
constexpr int kRowStep = 104;
// The height is exactly five steps (5 * 104 = 520), and the width leaves 10 on each side of a 540
// wide row.
constexpr Vector2 kListSize{560, 520};
// Enough rows to cover the view while one is wrapping round.
constexpr int kListRows = 7;
// The start positions in BuildRank subtract 2, the middle index of five, to centre the gems on the
// prize icon. A different count needs a different offset there.
constexpr int kPrizeIcons = 5;

// Column positions are centres measured from the middle of the row, whose edges lie at x = -270
// and 270. The place covers -260 to -150 and the prize 166 to 260, so both keep a margin of 10.
// The currency icon ends at 165, just before the prize.
SceneObject* BuildRankRow(World& w) {
    SceneObject* root = w.CreateObject("RankListUi");
    auto* row = root->AddComponent<game::RankListUi>();
    ui::SpriteWidget* bg =
        PopupKit::Sprite(w, *root, "_bgSp", "ui_panel_light", {0, 0, 0}, kRankRowSize);
    bg->SetType(ui::SpriteType::Sliced);
    bg->SetColor(platform::Color{0.55f, 0.62f, 0.85f, 0.55f});
    row->_bgSp = bg;
    // The player's mark, over the background and under the texts: a gold wash and four bright
    // edges just inside the row.
    SceneObject* mark = PopupKit::Group(w, *root, "_playerMarkUi");
    // The wash stops 4 short of each side of the row. The edges are 5 thick, so they overlap it by
    // 1 and no gap shows between them.
    PopupKit::Sprite(w, *mark, "Wash", "ui_white", {0, 0, 0},
                     {kRankRowSize.x - 8, kRankRowSize.y - 8})
        ->SetColor(platform::Color{1.0f, 0.76f, 0.2f, 0.42f});
    const platform::Color edge{1.0f, 0.93f, 0.62f, 1};
    constexpr float kEdge = 5;
    // Each centre sits half a thickness inside the border. For the top edge y = 46 - 2.5 = 43.5,
    // so it covers 41 to 46 and never sticks out of the row.
    const struct {
        const char* name;
        Vector3 pos;
        Vector2 size;
    } edges[] = {{"Top", {0, kRankRowSize.y / 2 - kEdge / 2, 0}, {kRankRowSize.x, kEdge}},
                 {"Bottom", {0, -kRankRowSize.y / 2 + kEdge / 2, 0}, {kRankRowSize.x, kEdge}},
                 {"Left", {-kRankRowSize.x / 2 + kEdge / 2, 0, 0}, {kEdge, kRankRowSize.y}},
                 {"Right", {kRankRowSize.x / 2 - kEdge / 2, 0, 0}, {kEdge, kRankRowSize.y}}};
    for (const auto& e : edges)
        PopupKit::Sprite(w, *mark, e.name, "ui_white", e.pos, e.size, PopupKit::kButtonDepth)
            ->SetColor(edge);
    // Hidden from the start, so a row shows the mark only after something activates it through
    // _playerMarkUi.
    mark->SetActive(false);
    row->_playerMarkUi = mark;
    ui::Label* rank = PopupKit::Label(w, *root, "_rankLb", {-205, 0, 0}, {110, 70}, 34);
    rank->SetBold(true);
    rank->SetColor(platform::Color{0.92f, 0.94f, 1, 1});
    row->_rankLb = rank;
    ui::Label* name = PopupKit::Label(w, *root, "_nameLb", {-10, 0, 0}, {260, 70}, 30);
    name->SetAlignment(platform::render::TextAlign::Left);
    name->SetWrap(false);
    name->transform().SetLocalPosition({-10, 0, 0});
    row->_nameLb = name;
    row->_iconSp = PopupKit::Sprite(w, *root, "_iconSp", "icon_ticket", {140, 0, 0}, {50, 50});
    // The prize keeps the row's padding on the right, as the place does on the left, and stays
    // clear of the currency icon.
    ui::Label* score = PopupKit::Label(w, *root, "_scoreLb", {213, 0, 0}, {94, 70}, 32);
    score->SetBold(true);
    score->SetColor(FlightKit::kGemText);
    score->SetAlignment(platform::render::TextAlign::Right);
    row->_scoreLb = score;

    return root;
}

SceneObject* BuildRank(World& w) {
    SceneObject* root = nullptr;
    // Root returns the popup component and also sets `root` by reference. It has to run first,
    // since the calls below dereference `root`.
    auto* popup = PopupKit::Root<game::RankPopup>(w, "RankPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {640, 940});
    PopupKit::Sprite(w, *frame, "RaceIcon", "icon_race", {-190, 405, 0}, {80, 80});
    ui::Label* title = PopupKit::Captioned(
        PopupKit::Label(w, *frame, "_titleLb", {20, 405, 0}, {420, 70}, 44), "race_results");
    title->SetBold(true);
    popup->_titleLb = title;

    // The list: a clipping scroll view over recycled rows, each row filling itself from the
    // row template on first use.
    SceneObject* viewObj = PopupKit::Group(w, *frame, "_scrollView", {0, 90, 0});
    auto* view = viewObj->AddComponent<ui::ScrollView>();
    view->SetClipping(true, kListSize);
    view->SetMovement(ui::ScrollMovement::Vertical);
    popup->_scrollView = view;
    // Rows start at the top of the view.
    SceneObject* content =
        PopupKit::Group(w, *viewObj, "_uiWrap", {0, kListSize.y / 2 - kRowStep / 2.0f, 0});
    auto* list = content->AddComponent<ui::RecycledList>();
    list->SetItemSize(kRowStep);
    popup->_uiWrap = list;
    // Loaded once, then shared by the loaders of all the rows. The path must match the one used in
    // RegisterResultPopups.
    auto rowTemplate = platform::Resources::Load<platform::ObjectTemplate>(kRankListUiPath);
    // Content starts at y = 260 - 52 = 208 in the view, so rows 0 to 4 have centres from 208 down
    // to -208 and fill it. Rows 5 and 6 wait below the clip edge at -260.
    for (int i = 0; i < kListRows; ++i) {
        // The factor 1.0f turns the integer product into a float, because brace initialisation
        // rejects a narrowing from a non-constant int.
        SceneObject* rowObj =
            PopupKit::Group(w, *content, "Row" + std::to_string(i), {0, -i * kRowStep * 1.0f, 0});
        auto* loader = rowObj->AddComponent<game::UIPrefabLoader>();
        loader->_createPrefab = rowTemplate;
        loader->_arragement = game::GridArrangement::Vertical;
    }

    // The prize and its flight, in a panel of their own so the gems cross the list above it.
    SceneObject* earned = PopupKit::Group(w, *root, "_earnedMoneyUi");
    earned->AddComponent<ui::Panel>();
    PopupKit::Sprite(w, *earned, "PrizeIcon", "icon_ticket", {-110, -255, 0}, {80, 80});
    popup->_earnedMoneyLb = FlightKit::PopLabel(w, *earned, "_earnedMoneyLb", {40, -255, 0}, 66,
                                                FlightKit::kGemText, false);
    for (int i = 0; i < kPrizeIcons; ++i) {
        // Declared inside the loop, so each gem starts with an empty callback. Only the last one
        // gets FinishEarnedMoneyTw, which keeps the finish from being called once per gem.
        std::function<void()> onArrive;
        if (i == kPrizeIcons - 1)
            onArrive = PopupKit::Bind(popup, &game::RankPopup::FinishEarnedMoneyTw);
        // Gems zigzag 18 to either side of the icon at x = -110 and climb in steps of 10. Gem 0
        // starts at (-128, -275), gem 1 at (-92, -265) and gem 4 at (-128, -235).
        const Vector3 from{-110 + (i % 2 ? 18.0f : -18.0f),
                           -255 + 10.0f * static_cast<float>(i - 2), 0};
        // The time argument grows by kIconStaggerSec per gem, so the gem with the callback has the
        // largest one. Keep that order if the stagger changes.
        ui::PositionTween* fly =
            FlightKit::Icon(w, *earned, "Gem" + std::to_string(i), "icon_ticket", from, 70,
                            FlightKit::kPopSec + FlightKit::kIconStaggerSec * static_cast<float>(i),
                            std::move(onArrive));
        popup->_earnedIconSps.emplace_back(fly->sceneObject().GetComponent<ui::SpriteWidget>());
    }
    popup->_earnedMoneyUi = earned;

    PopupKit::OkButton(w, *frame, "CloseBt", {-135, -380, 0}, PopupKit::kWideButtonSize,
                       PopupKit::Bind(popup, &game::RankPopup::OnClickCloseBt));
    ui::Label* adLb = nullptr;
    // Button hands its label back through the last argument, so adLb may be used only after this
    // call.
    ui::Button* ad = PopupKit::Button(
        w, *frame, "_doubleEarnBt", "ui_button_orange", {135, -380, 0}, PopupKit::kWideButtonSize,
        PopupKit::Bind(popup, &game::RankPopup::OnClickDoubleEarnBt), "AdLb", "x2", &adLb);
    // Moved right to make room for the advert icon, which covers x from -85 to -27 on the button.
    adLb->transform().SetLocalPosition({26, 0, 0});
    adLb->SetFontSize(38);
    PopupKit::Sprite(w, ad->sceneObject(), "AdIcon", "icon_ad", {-56, 0, 0}, {58, 58},
                     PopupKit::kButtonLabelDepth);
    popup->_doubleEarnBt = ad;
    return root;
}

SceneObject* BuildGameResult(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::GameResultPopup>(w, "GameResultPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {620, 760});
    ui::Label* scoreTitle = PopupKit::Label(w, *frame, "_scoreTitleLb", {0, 300, 0}, {540, 60}, 36);
    scoreTitle->SetBold(true);
    popup->_scoreTitleLb = scoreTitle;
    ui::Label* score = PopupKit::Label(w, *frame, "_scoreLb", {0, 220, 0}, {540, 90}, 72, "0");
    score->SetBold(true);
    popup->_scoreLb = score;
    popup->_topScoreLb = PopupKit::Label(w, *frame, "_topScoreLb", {0, 150, 0}, {540, 50}, 26);

    SceneObject* coins = PopupKit::Group(w, *frame, "Coins", {0, 50, 0});
    PopupKit::Sprite(w, *coins, "Icon", "icon_gold", {-110, 0, 0}, {80, 80});
    ui::Label* lvCoin = PopupKit::Label(w, *coins, "_lvCoinLb", {40, 0, 0}, {260, 80}, 52, "0");
    lvCoin->SetBold(true);
    lvCoin->SetColor(FlightKit::kGoldText);
    popup->_lvCoinLb = lvCoin;
    // The group is what gets hidden, and its label goes with it. The popup keeps pointers to both,
    // to fill in the amount and to show the group.
    SceneObject* earnedGo = PopupKit::Group(w, *frame, "_enrnedLvCoinGo", {0, -30, 0});
    popup->_earnedLvCoinLb =
        PopupKit::Label(w, *earnedGo, "_earnedLvCoinLb", {0, 0, 0}, {300, 60}, 36);
    earnedGo->SetActive(false);
    popup->_enrnedLvCoinGo = earnedGo;

    ui::SpriteWidget* bar =
        PopupKit::Sprite(w, *frame, "TimeBg", "ui_bar_bg", {0, -100, 0}, {460, 28});
    bar->SetType(ui::SpriteType::Sliced);
    // Display only, since interaction is off. The bar behind it is a separate sprite with its own
    // copy of the position and size, so change both together.
    auto* sl = PopupKit::Group(w, *frame, "_timeSl", {0, -100, 0})->AddComponent<ui::Slider>();
    sl->SetSize({460, 28});
    sl->SetInteractive(false);
    popup->_timeSl = sl;

    ui::Label* contLb = nullptr;
    popup->_continueBt = PopupKit::Button(
        w, *frame, "_continueBt", "ui_button_green", {-135, -200, 0}, PopupKit::kWideButtonSize,
        PopupKit::Bind(popup, &game::GameResultPopup::OnClickContinue), "_continueLb", "", &contLb);
    popup->_continueLb = contLb;
    ui::Label* adLb = nullptr;
    ui::Button* ad = PopupKit::Button(
        w, *frame, "_doubleEarnBt", "ui_button_orange", {135, -200, 0}, PopupKit::kWideButtonSize,
        PopupKit::Bind(popup, &game::GameResultPopup::OnClickDoubleEarn), "AdLb", "x2", &adLb);
    adLb->transform().SetLocalPosition({26, 0, 0});
    PopupKit::Sprite(w, ad->sceneObject(), "AdIcon", "icon_ad", {-56, 0, 0}, {58, 58},
                     PopupKit::kButtonLabelDepth);
    popup->_doubleEarnBt = ad;
    ui::Label* homeLb = nullptr;
    ui::Button* home = PopupKit::Button(
        w, *frame, "_homeBt", "ui_button_blue", {0, -310, 0}, PopupKit::kWideButtonSize,
        PopupKit::Bind(popup, &game::GameResultPopup::OnClickHome), "HomeLb", "", &homeLb);
    PopupKit::Captioned(homeLb, "home");
    // Stores the scene object and not the Button, unlike _continueBt and _doubleEarnBt.
    popup->_homeBt = &home->sceneObject();
    return root;
}

}  // namespace

void RegisterResultPopups() {
    // The explicit std::string is needed because a string_view does not convert to one implicitly.
    // The factory wraps BuildRankRow in a template, so registering builds no row yet.
    platform::Resources::Register(std::string(kRankListUiPath), [] {
        return std::make_shared<platform::ObjectTemplate>(BuildRankRow);
    });
    PopupKit::RegisterTemplate(PopupType::RankPopup, BuildRank);
    PopupKit::RegisterTemplate(PopupType::GameResultPopup, BuildGameResult);
}

}  // namespace assets
