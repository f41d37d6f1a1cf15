/*
 * Builds the lobby page from ScreenKit widgets and wires it to its LobbyUi component. Each helper
 * creates one kind of block, connects its clicks to a LobbyUi or BaseStatListUi method, and
 * returns or stores the parts the screen changes later. Build creates page and component first,
 * because every handler needs the screen to call. Parts that depend on the player's progress start
 * hidden, and the screen holds pointers to show them. Depth numbers, not creation order, are used
 * to decide what lies on top.
 */
#include "assets/lobby_page.h"

#include <string>

#include "assets/caption_label.h"
#include "assets/game_hud.h"
#include "assets/screen_kit.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_area.h"
#include "screens/base_stat_list_ui.h"
#include "screens/lobby_ui.h"

namespace assets {
namespace {

using game::BaseStatListUi;
using game::LobbyUi;
using platform::Color;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using platform::render::TextAlign;
using platform::ui::SpriteType;

// A click handler that calls the screen while it lives.
template <class T>
std::function<void()> Call(T* screen, void (T::*method)()) {
    // Buttons and tweens keep the returned function, so it holds a Ref and not the raw pointer:
    // once the screen is destroyed, a late click or tween end does nothing.
    return [ref = Ref<T>(screen), method] {
        if (T* s = ref.Get()) (s->*method)();
    };
}

// The two side columns mirror each other on the 720 wide canvas: a 96 wide button at -298 and a
// 176 wide one at 258 both stop 14 short of the edge at 360.
constexpr float kShopX = -298;
constexpr float kOfferX = 258;

// Caption and alarm badge are children of the button and move with it. `alarm` may be null, which
// leaves the badge out; otherwise it receives the badge, hidden until the screen shows it.
SceneObject* ShopButton(ScreenKit& kit, Transform* page, const std::string& name,
                        const std::string& icon, const std::string& captId, float y, LobbyUi* lobby,
                        void (LobbyUi::*handler)(), Ref<platform::ui::SpriteWidget>* alarm) {
    platform::ui::Button* bt = kit.RoundButton(page, name, icon, {kShopX, y}, 96, 2);
    bt->AddOnClick(Call(lobby, handler));
    Transform* t = &bt->transform();
    CaptionLabel::Attach(kit.Text(t, "Caption", "", {0, -58}, {130, 26}, 20, 4), captId);
    if (alarm) {
        auto* badge = kit.Sprite(t, "Alarm", "ui_badge", {34, 34}, {36, 36}, 6);
        badge->sceneObject().SetActive(false);
        *alarm = badge;
    }
    return &bt->sceneObject();
}

// `amount` is written without a check, so unlike the alarm of ShopButton it must not be null. The
// offer is returned hidden, with a placeholder "0" for the screen to replace.
SceneObject* AdOffer(ScreenKit& kit, Transform* page, const std::string& name,
                     const std::string& currency, float y, LobbyUi* lobby,
                     void (LobbyUi::*handler)(), Ref<platform::ui::Label>* amount) {
    platform::ui::Button* bt =
        kit.ButtonSprite(page, name, "ui_button_orange", {kOfferX, y}, {176, 86}, 2);
    bt->AddOnClick(Call(lobby, handler));
    Transform* t = &bt->transform();
    CaptionLabel::Attach(kit.Text(t, "Free", "", {14, 20}, {120, 26}, 22, 4), "lobby_free");
    kit.Sprite(t, "Currency", currency, {-30, -13}, {38, 38}, 4);
    *amount = kit.Text(t, "_amountLb", "0", {26, -13}, {92, 36}, 27, 4);
    kit.Sprite(t, "AdIcon", "icon_ad", {-78, 30}, {48, 48}, 5);
    kit.Pulse(bt->sceneObject(), 0.04f, 1.6f);
    bt->sceneObject().SetActive(false);
    return &bt->sceneObject();
}

// `index` picks the icon and names the row, and must be 0 to 3 because the icon table is read
// without a range check. The returned component holds every part of the row that changes, so the
// lobby needs to keep nothing else.
BaseStatListUi* StatRow(ScreenKit& kit, Transform* panel, int index, float y) {
    static const char* const kIcons[] = {"icon_stat_mpd", "icon_stat_tapv", "icon_stat_v",
                                         "icon_stat_hp"};
    SceneObject* row = kit.Node(panel, "StatRow" + std::to_string(index), {0, y});
    Transform* t = &row->transform();
    auto* ui = row->AddComponent<BaseStatListUi>();
    kit.Sprite(t, "Back", "ui_panel_light", {0, 0}, {684, 62}, 2, SpriteType::Sliced);
    ui->_iconSp = kit.Sprite(t, "_iconSp", kIcons[index], {-304, 0}, {54, 54}, 3);
    ui->_nameLb = kit.Text(t, "_nameLb", "", {-142, 12}, {270, 30}, 24, 4, TextAlign::Left);
    ui->_levelLb = kit.Text(t, "_levelLb", "X1", {-207, -15}, {140, 24}, 20, 4, TextAlign::Left,
                            ScreenKit::kGoldText);
    ui->_currStatLb = kit.Text(t, "_currStatLb", "0", {36, 0}, {150, 40}, 30, 4);

    // Price and currency icon are children of the button, with positions measured from its centre;
    // the click goes to the row's own component, not to the lobby.
    platform::ui::Button* bt =
        kit.ButtonSprite(t, "_nextCostBt", "ui_button_green", {232, 0}, {196, 54}, 3);
    bt->AddOnClick(Call(ui, &BaseStatListUi::OnClickBt));
    ui->_nextCostBt = bt;
    ui->_costIconSp =
        kit.Sprite(&bt->transform(), "_costIconSp", "icon_gold", {-64, 2}, {38, 38}, 4);
    ui->_nextCostLb = kit.Text(&bt->transform(), "_nextCostLb", "0", {18, 2}, {126, 40}, 28, 5);

    // The upgrade marker: a small arrow bobbing beside the price.
    auto* marker = kit.Sprite(t, "_upgradeLb", "icon_levelup", {128, 16}, {32, 32}, 6);
    auto* bob = marker->sceneObject().AddComponent<platform::ui::PositionTween>();
    bob->SetFrom(Vector3(128, 14, 0));
    bob->SetTo(Vector3(128, 22, 0));
    bob->duration = 0.45f;
    bob->style = platform::ui::TweenStyle::PingPong;
    bob->SetCurve(platform::ui::TweenCurve::EaseInOut);
    ui->_upgradeLb = &marker->sceneObject();

    // Same size as the row's back and at depth 8, above everything else in the row, which ends at
    // 6; the padlock goes on top at 9. It is left active here, so the row looks locked until
    // _lockSp is switched off.
    auto* lock = kit.Sprite(t, "_lockSp", "ui_panel", {0, 0}, {684, 62}, 8, SpriteType::Sliced,
                            Color{0.45f, 0.5f, 0.65f, 0.82f});
    kit.Sprite(&lock->transform(), "Padlock", "icon_lock", {0, 0}, {46, 46}, 9);
    ui->_lockSp = lock;

    auto* pop = row->AddComponent<platform::ui::ScaleTween>();
    pop->SetFrom(Vector3(1.05f, 1.05f, 1));
    pop->SetTo(Vector3(1, 1, 1));
    pop->duration = 0.2f;
    pop->SetCurve(platform::ui::TweenCurve::EaseOut);
    // Disabled so that the row does not pop when the page is built; the row's component holds the
    // tween and can start it.
    pop->SetEnabled(false);
    ui->_twScale = pop;
    return ui;
}

void EarnedMoney(ScreenKit& kit, Transform* page, LobbyUi* lobby) {
    // At the page's origin, so the flying coin's local positions are page positions, like the
    // gold counter's icon it flies to.
    SceneObject* box = kit.Node(page, "_earnedMoneyUi", {0, 0});
    Transform* t = &box->transform();
    // "+N" reads from just right of the middle; the coin sets off left of its "+" and flies up
    // and left to the gold counter, away from the rising text, so it never covers it.
    constexpr float kTextLeft = -8;
    constexpr float kTextWidth = 300;
    // The label is placed by its centre while its text is left-aligned, so the centre is worked
    // out from the wanted left edge: -8 + 300 / 2 = 142. Both ends of the rise use it as well,
    // which keeps the text from drifting sideways.
    constexpr float kTextX = kTextLeft + kTextWidth / 2;
    platform::ui::Label* lb = kit.Text(t, "_earnMoneyLb", "+0", {kTextX, 60}, {kTextWidth, 56}, 44,
                                       8, TextAlign::Left, ScreenKit::kGoldText);
    auto* rise = lb->sceneObject().AddComponent<platform::ui::PositionTween>();
    rise->SetFrom(Vector3(kTextX, 40, 0));
    rise->SetTo(Vector3(kTextX, 120, 0));
    rise->duration = 1.0f;
    rise->SetCurve(platform::ui::TweenCurve::EaseOut);
    auto* fade = lb->sceneObject().AddComponent<platform::ui::AlphaTween>();
    fade->SetFrom(1);
    fade->SetTo(0);
    // Delay and duration add up to 1.0, so the text is fully faded just as its rise ends.
    fade->delay = 0.55f;
    fade->duration = 0.45f;
    auto* pop = lb->sceneObject().AddComponent<platform::ui::ScaleTween>();
    pop->SetFrom(Vector3(0.5f, 0.5f, 1));
    pop->SetTo(Vector3(1, 1, 1));
    pop->duration = 0.3f;
    pop->SetCurve(platform::ui::TweenCurve::Bounce);
    lobby->_earnMoneyLb = lb;

    // Starts at x -48. Even at its first scale of 1.3 the 46 wide coin reaches only to about -18,
    // clear of the text that begins at -8.
    constexpr platform::Vector2 kCoinStart{kTextLeft - 40, 40};
    auto* coin = kit.Sprite(t, "_earnedMoneySp", "icon_gold", kCoinStart, {46, 46}, 9);
    coin->SetBlocksTaps(false);  // it flies over the run: a tap there still dashes
    auto* fly = coin->sceneObject().AddComponent<platform::ui::PositionTween>();
    fly->SetFrom(Vector3(kCoinStart.x, kCoinStart.y, 0));
    // Repeats the gold icon's position from GameHud::Build, where x = -316 is written out too; if
    // the icon moves there, this has to change with it.
    fly->SetTo(Vector3(-316, GameHud::kTopRowY, 0));
    fly->duration = 0.8f;
    fly->SetCurve(platform::ui::TweenCurve::EaseIn);
    // The coin's landing is what reports to the lobby, not the end of the text's rise or fade.
    fly->AddOnFinished(Call(lobby, &LobbyUi::FinishEarnedMoneyTw));
    auto* shrink = coin->sceneObject().AddComponent<platform::ui::ScaleTween>();
    shrink->SetFrom(Vector3(1.3f, 1.3f, 1));
    shrink->SetTo(Vector3(0.8f, 0.8f, 1));
    shrink->duration = 0.8f;
    lobby->_earnedMoneySp = fly;
    lobby->_earnedMoneyUi = box;
    // Hidden as a whole only after text, coin and tweens are in place; the lobby holds the box and
    // shows them together.
    box->SetActive(false);
}

}  // namespace

// Creates the page under `root` and returns its screen component, with the widget fields this
// function is responsible for already filled in.
LobbyUi* LobbyPage::Build(platform::World& w, Transform* root) {
    ScreenKit kit(w);
    SceneObject* page = kit.Node(root, "LobbyUi");
    page->AddComponent<platform::ui::Panel>()->SetDepth(0);
    auto* lobby = page->AddComponent<LobbyUi>();
    lobby->SetPageObject(page);
    Transform* t = &page->transform();

    // Beneath everything: a tap anywhere else dashes.
    SceneObject* tapObj = kit.Node(t, "TapArea");
    auto* tap = tapObj->AddComponent<platform::ui::TapArea>();
    tap->SetSize({720, 1280});
    // Far below the player tag, whose parts sit at -2 and -1, so the whole canvas can take taps
    // without covering any widget.
    tap->SetDepth(-100);
    tap->AddOnClick(Call(lobby, &LobbyUi::OnClickTabUi));

    // The HUD knows nothing of LobbyUi, so its parts are copied to the screen's fields one by one;
    // a part added to GameHud::Parts needs a line here to reach the lobby.
    const GameHud::Parts hud = GameHud::Build(kit, t);
    lobby->_moneyLb = hud.money;
    lobby->_gemLb = hud.gem;
    lobby->_levelLb = hud.level;
    lobby->_levelSl = hud.exp;
    lobby->_hpSl = hud.hp;
    lobby->_goldSp = hud.goldIcon;
    lobby->_gemSp = hud.gemIcon;

    kit.RoundButton(t, "_optionBt", "icon_option", {312, GameHud::kTopRowY}, 78, 2)
        ->AddOnClick(Call(lobby, &LobbyUi::OnClickOptionBt));
    // The global ranking: hidden until the lobby finds a server named.
    platform::ui::Button* ranking =
        kit.RoundButton(t, "_rankingBt", "icon_level", {312, GameHud::kSecondRowY}, 70, 2);
    ranking->AddOnClick(Call(lobby, &LobbyUi::OnClickRankingBt));
    ranking->sceneObject().SetActive(false);
    lobby->_rankingBt = ranking;

    // Shares centre and width with the level pill and sits directly under it: the pill ends at y
    // 488 and the button starts at 481.
    platform::ui::Button* levelUp =
        kit.ButtonSprite(t, "_levelUpBt", "ui_button_green", {-205, 450}, {236, 62}, 2);
    levelUp->AddOnClick(Call(lobby, &LobbyUi::OnClickLevelUpBt));
    kit.Sprite(&levelUp->transform(), "Icon", "icon_levelup", {-86, 3}, {46, 46}, 3);
    CaptionLabel::Attach(kit.Text(&levelUp->transform(), "Caption", "", {22, 3}, {170, 40}, 28, 4),
                         "lobby_level_up");
    kit.Pulse(levelUp->sceneObject(), 0.05f, 1.0f);
    lobby->_levelUpBt = &levelUp->sceneObject();
    levelUp->sceneObject().SetActive(false);

    // The shop buttons are 130 apart. A button's caption reaches 71 below its centre and the next
    // button starts 82 below it, so a closer spacing would soon make them overlap.
    lobby->_arenaBt = ShopButton(kit, t, "_arenaBt", "icon_arena", "lobby_arena", 342, lobby,
                                 &LobbyUi::OnClickArenaBt, &lobby->_arenaAlarmSp);
    lobby->_trainerBt = ShopButton(kit, t, "_trainerBt", "icon_trainer", "lobby_trainer", 212,
                                   lobby, &LobbyUi::OnClickTrainerBt, &lobby->_trainerAlarmSp);
    // No alarm badge for this one, hence the null.
    lobby->_runnerBt = ShopButton(kit, t, "_runnerBt", "icon_runner", "lobby_runner", 82, lobby,
                                  &LobbyUi::OnClickCharacterBt, nullptr);

    // Both offers start hidden and keep fixed places, so one shown alone leaves the other's gap
    // empty.
    lobby->_adsGoldBt = AdOffer(kit, t, "_adsGoldBt", "icon_gold", 352, lobby,
                                &LobbyUi::OnClickAdsGoldBt, &lobby->_adsGoldLb);
    lobby->_adsGemBt = AdOffer(kit, t, "_adsGemBt", "icon_ticket", 244, lobby,
                               &LobbyUi::OnClickAdsGemBt, &lobby->_adsGemLb);

    // Right of the screen under the ad offers, above the trainers who run behind the runner.
    platform::ui::Button* race =
        kit.ButtonSprite(t, "_racingBt", "ui_button_green", {236, 128}, {236, 96}, 2);
    race->AddOnClick(Call(lobby, &LobbyUi::OnClickRacingBt));
    kit.Sprite(&race->transform(), "Icon", "icon_race", {-70, 5}, {68, 68}, 3);
    // The attached caption is kept, unlike those of the other buttons, so the screen can reach it
    // later.
    lobby->_racingBtLb = CaptionLabel::Attach(
        kit.Text(&race->transform(), "_racingBtLb", "", {30, 4}, {140, 60}, 42, 4), "lobby_race");
    kit.Pulse(race->sceneObject(), 0.05f, 1.2f);
    lobby->_racingBt = &race->sceneObject();

    // The stat rows along the bottom, on one panel.
    SceneObject* rows = kit.Node(t, "StatRows", {0, -497});
    kit.Sprite(&rows->transform(), "Back", "ui_panel", {0, 0}, {708, 288}, 1, SpriteType::Sliced);
    // Rows go from top to bottom at 104, 36, -32 and -100 from the panel's centre; each is 62
    // high, which leaves gaps of 6. An entry's place in _runnerUis equals the index that chose its
    // icon, so the order must not change on its own.
    for (int i = 0; i < 4; ++i)
        lobby->_runnerUis.push_back(StatRow(kit, &rows->transform(), i, 104 - 68.0f * i));

    EarnedMoney(kit, t, lobby);
    return lobby;
}

}  // namespace assets
