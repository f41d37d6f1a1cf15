// Templates of the three earnings popups. Each flight ends by calling FinishEarnedMoneyTw from
// the tween that lands last.
#include <memory>
#include <string>

#include "assets/flight_kit.h"
#include "assets/popup_kit.h"
#include "assets/reward_popup_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "screens/ads_money_popup.h"
#include "screens/afk_money_popup.h"
#include "screens/lv_up_money_popup.h"
#include "ui/popup_manager.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;

const platform::Color kGoldGlow{1.0f, 0.85f, 0.3f, 0.22f};
const platform::Color kGemGlow{0.4f, 0.9f, 1.0f, 0.22f};

ui::SpriteWidget* FrameSprite(SceneObject* frame) {
    return frame->GetComponent<ui::SpriteWidget>();
}

ui::Label* Amount(World& w, SceneObject& parent, std::string name, Vector3 pos,
                  platform::Color color, int size = 58) {
    ui::Label* lb = PopupKit::Label(w, parent, std::move(name), pos, {320, 80}, size);
    lb->SetBold(true);
    lb->SetColor(color);
    return lb;
}

// The close ("OK") and advert ("xN" with the advert icon) buttons side by side.
template <class P>
void Buttons(World& w, SceneObject& frame, P* popup, float y, const std::string& multiplier) {
    // P is the concrete popup: it must derive from MultiplyingMoneyPopup, whose handlers are bound
    // here, and have both button fields. The multiplier is only the caption; this code does not
    // tell the popup by how much to multiply.
    ui::Button* close =
        PopupKit::OkButton(w, frame, "_closeBt", {-135, y, 0}, PopupKit::kWideButtonSize,
                           PopupKit::Bind<game::MultiplyingMoneyPopup>(
                               popup, &game::MultiplyingMoneyPopup::OnClickCloseBt));
    // The two fields differ in kind: _closeBt holds the scene object, _doubleEarnBt the button
    // component.
    popup->_closeBt = &close->sceneObject();
    // PopupKit::Button hands back the caption label through this pointer, and the lines after the
    // call use it at once.
    ui::Label* adLb = nullptr;
    ui::Button* ad = PopupKit::Button(w, frame, "_doubleEarnBt", "ui_button_orange", {135, y, 0},
                                      PopupKit::kWideButtonSize,
                                      PopupKit::Bind<game::MultiplyingMoneyPopup>(
                                          popup, &game::MultiplyingMoneyPopup::OnClickDoubleEarnBt),
                                      "AdLb", multiplier, &adLb);
    // The caption moves right to make room for the icon, which is 58 wide around x = -56 and so
    // covers -85 to -27.
    adLb->transform().SetLocalPosition({26, 0, 0});
    adLb->SetFontSize(38);
    PopupKit::Sprite(w, ad->sceneObject(), "AdIcon", "icon_ad", {-56, 0, 0}, {58, 58},
                     PopupKit::kButtonLabelDepth);
    popup->_doubleEarnBt = ad;
}

// Builds the tree in two layers under root: the frame with the resting amount and the buttons, and
// the _earnedMoneyUi group with the copies that fly. The popup's fields are filled along the way,
// so a widget that is renamed or replaced must still be assigned to its field.
SceneObject* BuildAfk(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::AfkMoneyPopup>(w, "AfkMoneyPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {620, 640});
    popup->_bgSp = FrameSprite(frame);
    // This title gets no text key, unlike the one in BuildLvUp, so its text has to come through
    // _titleLb.
    ui::Label* title = PopupKit::Label(w, *frame, "_titleLb", {0, 238, 0}, {540, 110}, 32);
    title->SetBold(true);
    popup->_titleLb = title;
    FlightKit::Glow(w, *frame, {0, 60, 0}, 250, kGoldGlow);
    ui::Label* away = PopupKit::Label(w, *frame, "_awayLb", {0, 158, 0}, {540, 40}, 28);
    away->SetColor(FlightKit::kGoldText);
    popup->_awayLb = away;
    PopupKit::Sprite(w, *frame, "Icon", "icon_gold", {0, 60, 0}, {150, 150});
    popup->_moneyLb = Amount(w, *frame, "_moneyLb", {0, -85, 0}, FlightKit::kGoldText);
    Buttons(w, *frame, popup, -225, "x3");

    // The flight starts where the resting picture stands: the label repeats (0, -85) and the
    // cluster (0, 60) from the frame above, so moving one pair means moving the other. The group
    // hangs on root, not on the frame, so hiding the frame does not hide the flight.
    SceneObject* earned = PopupKit::Group(w, *root, "_earnedMoneyUi");
    popup->_earnedMoneyLb =
        FlightKit::PopLabel(w, *earned, "_earnedMoneyLb", {0, -85, 0}, 72, FlightKit::kGoldText);
    popup->_earnedMoneySp = FlightKit::Cluster(
        w, *earned, "_earnedMoneySp", "icon_gold", {0, 60, 0}, FlightKit::kPopSec,
        PopupKit::Bind<game::MultiplyingMoneyPopup>(
            popup, &game::MultiplyingMoneyPopup::FinishEarnedMoneyTw));
    // The template leaves the group off, so none of the flight shows until it is switched on
    // through _earnedMoneyUi.
    earned->SetActive(false);
    popup->_earnedMoneyUi = earned;
    return root;
}

SceneObject* BuildLvUp(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::LvUpMoneyPopup>(w, "LvUpMoneyPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {620, 640});
    popup->_bgSp = FrameSprite(frame);
    PopupKit::Sprite(w, *frame, "LevelIcon", "icon_levelup", {0, 250, 0}, {120, 120});
    ui::Label* title = PopupKit::Captioned(
        PopupKit::Label(w, *frame, "_titleLb", {0, 160, 0}, {540, 70}, 46), "lvup_title");
    title->SetBold(true);
    popup->_titleLb = title;

    SceneObject* goldRow = PopupKit::Group(w, *frame, "GoldRow", {0, 50, 0});
    ui::SpriteWidget* goldBar =
        PopupKit::Sprite(w, *goldRow, "Bar", "ui_panel_light", {0, 0, 0}, {460, 100});
    goldBar->SetType(ui::SpriteType::Sliced);
    PopupKit::Sprite(w, *goldRow, "Icon", "icon_gold", {-160, 0, 0}, {84, 84});
    popup->_goldLb = Amount(w, *goldRow, "_goldLb", {40, 0, 0}, FlightKit::kGoldText, 50);

    SceneObject* gemRow = PopupKit::Group(w, *frame, "GemRow", {0, -70, 0});
    ui::SpriteWidget* gemBar =
        PopupKit::Sprite(w, *gemRow, "Bar", "ui_panel_light", {0, 0, 0}, {460, 100});
    gemBar->SetType(ui::SpriteType::Sliced);
    PopupKit::Sprite(w, *gemRow, "Icon", "icon_ticket", {-160, 0, 0}, {84, 84});
    popup->_gemLb = Amount(w, *gemRow, "_gemLb", {40, 0, 0}, FlightKit::kGemText, 50);
    Buttons(w, *frame, popup, -225, "x2");

    SceneObject* earned = PopupKit::Group(w, *root, "_earnedMoneyUi");
    // These children hang on a group without an offset, so they need the sums of row and child
    // positions: label (0, 50) + (40, 0) = (40, 50), gem icon (0, -70) + (-160, 0) = (-160, -70).
    // Moving a row means changing them too.
    popup->_earnedGoldLb =
        FlightKit::PopLabel(w, *earned, "_earnedGoldLb", {40, 50, 0}, 60, FlightKit::kGoldText);
    popup->_earnedGemLb =
        FlightKit::PopLabel(w, *earned, "_earnedGemLb", {40, -70, 0}, 60, FlightKit::kGemText);
    // The gold cluster gets no callback: it leaves first, and ending the flight on its landing
    // would cut off the gems still in the air.
    popup->_moneySpTw = FlightKit::Cluster(w, *earned, "_moneySpTw", "icon_gold", {-160, 50, 0},
                                           FlightKit::kPopSec);
    // The gems leave a moment after the gold and land last: their landing ends the flight.
    popup->_gemSpTw = FlightKit::Cluster(
        w, *earned, "_gemSpTw", "icon_ticket", {-160, -70, 0}, FlightKit::kPopSec + 0.2f,
        PopupKit::Bind<game::MultiplyingMoneyPopup>(
            popup, &game::MultiplyingMoneyPopup::FinishEarnedMoneyTw));
    earned->SetActive(false);
    popup->_earnedMoneyUi = earned;
    return root;
}

// Buttons is not used here, so _closeBt is set by hand and the handlers are bound on AdsMoneyPopup
// itself.
SceneObject* BuildAdsMoney(World& w) {
    constexpr int kIcons = 6;
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::AdsMoneyPopup>(w, "AdsMoneyPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {560, 500});
    popup->_bgSp = FrameSprite(frame);
    ui::Label* title = PopupKit::Captioned(
        PopupKit::Label(w, *frame, "_titleLb", {0, 185, 0}, {500, 70}, 44), "reward_title");
    title->SetBold(true);
    popup->_titleLb = title;
    FlightKit::Glow(w, *frame, {0, 40, 0}, 240, kGoldGlow);
    popup->_iconSp = PopupKit::Sprite(w, *frame, "_iconSp", "icon_gold", {0, 40, 0}, {150, 150});
    popup->_moneyLb = Amount(w, *frame, "_moneyLb", {0, -120, 0}, platform::Color{1, 1, 1, 1});
    // The reward flies at once; the close button only shows in the moment before.
    ui::Button* close =
        PopupKit::Button(w, *frame, "_closeBt", "ui_round_button", {240, 210, 0}, {72, 72},
                         PopupKit::Bind(popup, &game::AdsMoneyPopup::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {40, 40},
                     PopupKit::kButtonLabelDepth);
    popup->_closeBt = &close->sceneObject();

    SceneObject* earned = PopupKit::Group(w, *root, "_earnedMoneyUi");
    popup->_earnedMoneyLb = FlightKit::PopLabel(w, *earned, "_earnedMoneyLb", {0, -120, 0}, 72,
                                                platform::Color{1, 1, 1, 1});
    // Start points are scattered around the resting icon at (0, 40). The table has one entry for
    // each icon, so kIcons and the list must change together.
    static constexpr Vector3 kStarts[kIcons] = {{-50, 70, 0}, {45, 80, 0}, {0, 30, 0},
                                                {-60, 10, 0}, {55, 15, 0}, {0, 60, 0}};
    for (int i = 0; i < kIcons; ++i) {
        // Only the last icon gets a callback. Each one waits kIconStaggerSec longer than the one
        // before, so icon 5 leaves last, and the empty function passed for the others means the
        // finish is called once.
        std::function<void()> onArrive;
        if (i == kIcons - 1)
            onArrive = PopupKit::Bind(popup, &game::AdsMoneyPopup::FinishEarnedMoneyTw);
        ui::PositionTween* fly =
            FlightKit::Icon(w, *earned, "Icon" + std::to_string(i), "icon_gold", kStarts[i], 80,
                            FlightKit::kPopSec + FlightKit::kIconStaggerSec * static_cast<float>(i),
                            std::move(onArrive));
        popup->_iconSps.emplace_back(fly->sceneObject().GetComponent<ui::SpriteWidget>());
    }
    earned->SetActive(false);
    popup->_earnedMoneyUi = earned;
    // No advert button: this reward has already been watched for.
    return root;
}

}  // namespace

void RegisterEarningsPopups() {
    // Only the build functions are passed here; the object trees are made when those functions
    // run.
    PopupKit::RegisterTemplate(PopupType::AfkMoneyPopup, BuildAfk);
    PopupKit::RegisterTemplate(PopupType::LvUpMoneyPopup, BuildLvUp);
    PopupKit::RegisterTemplate(PopupType::AdsMoneyPopup, BuildAdsMoney);
}

// One call covers the earnings and the result popups, so a caller of this function need not call
// the other two.
void RegisterRewardPopups() {
    RegisterEarningsPopups();
    RegisterResultPopups();
}

}  // namespace assets
