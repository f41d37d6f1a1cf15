/*
 * Builds the object trees of the message, connecting, effect, sliding and timer popups and
 * registers them by popup type. A builder starts with PopupKit::Root, which makes the root object
 * with its panel and popup component, then adds widgets and stores those the popup works with in
 * its fields. Clicks and the end of the slide reach the popup through handlers from
 * PopupKit::Bind. RegisterPopups runs all the registration groups; the message group among them
 * only hands its builders over.
 */
#include "assets/popup_templates.h"

#include <memory>
#include <string>

#include "assets/popup_kit.h"
#include "assets/reward_popup_templates.h"
#include "assets/shop_popup_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "ui/popup_manager.h"
#include "ui/popups/connecting_popup.h"
#include "ui/popups/msg_effect_popup.h"
#include "ui/popups/msg_popup.h"
#include "ui/popups/msg_sliding_popup.h"
#include "ui/popups/timer_popup.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::World;
namespace ui = platform::ui;

// The message box's body, shared with the connecting popup.
template <class P>
SceneObject* BuildMessage(World& w, PopupType type) {
    // Root fills this in through a reference, as its return value is the popup component.
    SceneObject* root = nullptr;
    P* popup = PopupKit::Root<P>(w, game::PopupManager::PopupTypeName(type), root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {600, 440});
    // The title starts with the caption "game_title", while the content label starts empty and
    // waits for its text.
    popup->_titleLb = PopupKit::Captioned(
        PopupKit::Label(w, *frame, "_titleLb", {0, 160, 0}, {540, 56}, 38), "game_title");
    popup->_titleLb->SetBold(true);
    popup->_titleEffectUi = PopupKit::Group(w, *frame, "_titleEffectUi", {0, 160, 0});
    popup->_contentLb = PopupKit::Label(w, *frame, "_contentLb", {0, 30, 0}, {520, 200}, 30);

    // The one-button row and the two-button row below share the same spot at y -150, so they are
    // alternatives: shown together, the single button would cover the inner parts of the other
    // two. Each has its own group so that it can be switched as a whole.
    SceneObject* okUi = PopupKit::Group(w, *frame, "_okUi", {0, -150, 0});
    ui::Label* okLb = nullptr;
    // MsgPopup is named outright because P may be a class derived from it. The compiler would then
    // deduce one class from the popup and another from the handler, and reject the call. It also
    // means that P must convert to MsgPopup.
    PopupKit::Button(w, *okUi, "OkBt", "ui_button_green", {0, 0, 0}, PopupKit::kButtonSize,
                     PopupKit::Bind<game::MsgPopup>(popup, &game::MsgPopup::OnClickOk), "_okLb", "",
                     &okLb);
    PopupKit::Captioned(okLb, "ok");
    popup->_okLb = okLb;
    popup->_okUi = okUi;

    SceneObject* okCancelUi = PopupKit::Group(w, *frame, "_okCancelUi", {0, -150, 0});
    ui::Label* yes = nullptr;
    ui::Label* no = nullptr;
    // Buttons 220 wide centred at -130 and 130 leave a gap of 40 between them.
    PopupKit::Button(w, *okCancelUi, "OkBt", "ui_button_green", {-130, 0, 0}, PopupKit::kButtonSize,
                     PopupKit::Bind<game::MsgPopup>(popup, &game::MsgPopup::OnClickOk), "OkLb", "",
                     &yes);
    PopupKit::Button(
        w, *okCancelUi, "CancelBt", "ui_button_grey", {130, 0, 0}, PopupKit::kButtonSize,
        PopupKit::Bind<game::MsgPopup>(popup, &game::MsgPopup::OnClickCancel), "CancelLb", "", &no);
    PopupKit::Captioned(yes, "ok");
    PopupKit::Captioned(no, "cancel");
    // The order matters to whoever indexes this: 0 is the ok label, 1 the cancel label.
    popup->_okCancelLb = {yes, no};
    popup->_okCancelUi = okCancelUi;

    // Over the dimmed screen and the frame, under the buttons: taps around the buttons.
    auto* background =
        w.CreateObject("BackgroundTap", &root->transform())->AddComponent<ui::TapArea>();
    // It has the dimmer's size but sits at depth 2, so it also gets the taps that land on the
    // frame, while the buttons at 3 keep theirs.
    background->SetSize({4000, 4000});
    background->SetDepth(PopupKit::kContentDepth);
    background->AddOnClick(
        PopupKit::Bind<game::MsgPopup>(popup, &game::MsgPopup::OnClickBackground));
    return root;
}

SceneObject* BuildConnecting(World& w) {
    // The message body is built first, with ConnectingPopup as its component, and one more label
    // is added afterwards.
    SceneObject* root = BuildMessage<game::ConnectingPopup>(w, PopupType::ConnectingPopup);
    auto* popup = root->GetComponent<game::ConnectingPopup>();
    // BuildMessage returns just the root, so the frame is looked up by the name PopupKit::Frame
    // gives it. If that name changes, the label quietly ends up under the root instead.
    SceneObject* frame =
        root->transform().Find("Frame") ? &root->transform().Find("Frame")->sceneObject() : root;
    popup->_subMsgLb = PopupKit::Label(w, *frame, "_subMsgLb", {0, -130, 0}, {520, 80}, 24);
    return root;
}

SceneObject* BuildMsgEffect(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::MsgEffectPopup>(w, "MsgEffectPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {600, 560});
    popup->_titleLb = PopupKit::Label(w, *frame, "_titleLb", {0, 220, 0}, {540, 56}, 38);
    popup->_titleLb->SetBold(true);
    popup->_contentSp = PopupKit::Sprite(w, *frame, "_contentSp", "", {0, 90, 0}, {160, 160});
    popup->_contentLb = PopupKit::Label(w, *frame, "_contentLb", {0, -50, 0}, {520, 120}, 30);
    // The popup keeps no pointer to this button; the click handler is the link between them.
    PopupKit::OkButton(w, *frame, "OkBt", {0, -200, 0}, PopupKit::kButtonSize,
                       PopupKit::Bind(popup, &game::MsgEffectPopup::OnOkBt));
    return root;
}

SceneObject* BuildMsgSliding(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::MsgSlidingPopup>(w, "MsgSlidingPopup", root);
    // A banner across the screen, no dimmer: the game goes on beneath it.
    SceneObject* band = PopupKit::Group(w, *root, "Band", {0, 240, 0});
    // Depth 0 is free here as there is no dimmer; the text and the icon lie above at the default
    // content depth of 2.
    ui::SpriteWidget* bg =
        PopupKit::Sprite(w, *band, "Background", "ui_white", {0, 0, 0}, {720, 120}, 0);
    bg->SetColor(platform::Color{0.106f, 0.141f, 0.251f, 0.85f});
    ui::Label* lb = PopupKit::Label(w, *band, "_contentLb", {0, 0, 0}, {680, 100}, 40);
    PopupKit::Captioned(lb, "block_skin");
    lb->SetBold(true);
    popup->_contentLb = lb;
    // The icon is a child of the label and the tween below sits on the label's object, so text and
    // icon slide together while the band's background stays put.
    popup->_contentSp = PopupKit::Sprite(w, lb->sceneObject(), "_contentSp", "icon_levelup",
                                         {-300, 0, 0}, {80, 80});
    auto* tw = lb->sceneObject().AddComponent<ui::PositionTween>();
    tw->duration = 0.4f;
    tw->SetCurve(ui::TweenCurve::EaseOut);
    // The popup learns of the end of a slide through this handler, which does nothing if the popup
    // is gone by then.
    tw->AddOnFinished(PopupKit::Bind(popup, &game::MsgSlidingPopup::OnFinishMove));
    tw->SetEnabled(false);  // it plays when the popup sets it up
    popup->_twPos = tw;
    return root;
}

SceneObject* BuildTimer(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::TimerPopup>(w, "TimerPopup", root);
    // This takes the place of PopupKit::Dimmer, as the popup needs a pointer to the sprite. It
    // blocks taps in the same way.
    ui::SpriteWidget* bg =
        PopupKit::Sprite(w, *root, "_backgroundSp", "ui_white", {0, 0, 0}, {4000, 4000}, 0);
    bg->SetAcceptsTaps(true);
    popup->_backgroundSp = bg;
    popup->_colorSp =
        PopupKit::Sprite(w, *root, "_colorSp", "ui_round_button", {0, 0, 0}, {260, 260}, 1);
    // At 300 across over a disc of 260, the fill shows a rim 20 wide, and its half-transparent
    // white lets the disc's colour through. The number lies above both at depth 3.
    ui::SpriteWidget* fill =
        PopupKit::Sprite(w, *root, "_timerSp", "ui_round_button", {0, 0, 0}, {300, 300}, 2);
    fill->SetType(ui::SpriteType::Filled);
    fill->SetFillDirection(ui::FillDirection::Radial360);
    fill->SetColor(platform::Color{1, 1, 1, 0.5f});
    popup->_timerSp = fill;
    popup->_timerLb = PopupKit::Label(w, *root, "_timerLb", {0, 0, 0}, {200, 140}, 96, "3", 3);
    return root;
}

}  // namespace

void RegisterMessagePopups() {
    // BuildMessage wants the popup type as well as the world, so a lambda supplies it; the other
    // builders already fit the signature.
    PopupKit::RegisterTemplate(PopupType::MsgPopup, [](World& w) {
        return BuildMessage<game::MsgPopup>(w, PopupType::MsgPopup);
    });
    PopupKit::RegisterTemplate(PopupType::ConnectingPopup, BuildConnecting);
    PopupKit::RegisterTemplate(PopupType::MsgEffectPopup, BuildMsgEffect);
    PopupKit::RegisterTemplate(PopupType::MsgSlidingPopup, BuildMsgSliding);
    PopupKit::RegisterTemplate(PopupType::TimerPopup, BuildTimer);
}

// The shop and reward groups are declared in headers of their own; the other four come from this
// module's header.
void RegisterPopups() {
    RegisterMessagePopups();
    RegisterUtilityPopups();
    RegisterOptionPopups();
    RegisterOnlinePopups();
    RegisterShopPopups();
    RegisterRewardPopups();
}

}  // namespace assets
