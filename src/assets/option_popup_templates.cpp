// Templates of the two option popups.
#include <memory>
#include <string>

#include "assets/popup_kit.h"
#include "assets/popup_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "screens/option_lobby_popup.h"
#include "screens/option_popup.h"
#include "ui/popup_manager.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::World;
namespace ui = platform::ui;

// Title, close button and the two switches, common to both popups.
template <class P>
SceneObject* OptionBody(World& w, std::string_view kind, platform::Vector2 frameSize, P*& popup) {
    // Root fills in the root object through its last argument and returns the popup component,
    // which goes back to the caller through the reference so that it can wire its own controls. P
    // must have _nameLb, _soundToggle, _effectToggle and the close, sound and effect handlers, or
    // the template does not compile.
    SceneObject* root = nullptr;
    popup = PopupKit::Root<P>(w, kind, root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, frameSize);
    // Measuring from the top edge lets both frame heights share this layout. At height 480 the
    // switches land at y = 70 and -20, at 560 they land at 110 and 20; the callers place their own
    // buttons below that with fixed offsets from the centre.
    const float top = frameSize.y * 0.5f;
    popup->_nameLb = PopupKit::Label(w, *frame, "_nameLb", {0, top - 60, 0}, {400, 56}, 38);
    popup->_nameLb->SetBold(true);
    ui::Button* close = PopupKit::Button(w, *frame, "CloseBt", "ui_round_button",
                                         {frameSize.x * 0.5f - 50, top - 50, 0}, {72, 72},
                                         PopupKit::Bind(popup, &P::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {44, 44},
                     PopupKit::kButtonLabelDepth);
    popup->_soundToggle =
        PopupKit::Toggle(w, *frame, "_soundToggle", {0, top - 170, 0}, "option_sound",
                         PopupKit::Bind(popup, &P::OnClickSoundBt));
    popup->_effectToggle =
        PopupKit::Toggle(w, *frame, "_effectToggle", {0, top - 260, 0}, "option_effect",
                         PopupKit::Bind(popup, &P::OnClickEffectBt));
    return root;
}

SceneObject* BuildOptionLobby(World& w) {
    game::OptionLobbyPopup* popup = nullptr;
    SceneObject* root = OptionBody(w, "OptionLobbyPopup", {560, 480}, popup);
    // OptionBody returns only the root, so the frame is found again by name; the name must stay in
    // step with the one PopupKit::Frame gives its object.
    SceneObject* frame = &root->transform().Find("Frame")->sceneObject();
    ui::Label* restoreLb = nullptr;
    ui::Button* restore = PopupKit::Button(w, *frame, "_restoreBt", "ui_button_blue", {0, -160, 0},
                                           {320, 84}, nullptr, "_restoreLb", "", &restoreLb);
    // The popup keeps the scene object rather than the Button component, so the button and its
    // caption can be switched on or off together. The cloud button below is handed over the same
    // way.
    popup->_restoreBt = &restore->sceneObject();
    popup->_restoreLb = restoreLb;
    // Where the purchase-restore button would be (it stays hidden): the note a race shows.
    ui::Label* note = PopupKit::Label(w, *frame, "_raceNoteLb", {0, -150, 0}, {480, 80}, 26);
    note->SetColor(platform::Color{1.0f, 0.86f, 0.3f, 1});
    popup->_raceNoteLb = note;
    // Where the race note would be: the cloud save, with a server and out of a race.
    ui::Label* cloudLb = nullptr;
    ui::Button* cloud = PopupKit::Button(
        w, *frame, "_cloudBt", "ui_button_blue", {0, -150, 0}, {320, 84},
        PopupKit::Bind(popup, &game::OptionLobbyPopup::OnClickCloudBt), "_cloudLb", "", &cloudLb);
    if (cloudLb) PopupKit::Captioned(cloudLb, "option_cloud");
    popup->_cloudBt = &cloud->sceneObject();
    // The cloud button has exactly the same centre as the race note, so it starts inactive and the
    // two do not overlap in a freshly built popup.
    cloud->sceneObject().SetActive(false);
    return root;
}

// Restart and home stand side by side at y = -120 with play centred under them at -220, all below
// the second switch at y = 20 and inside the frame's lower edge at -280.
SceneObject* BuildOption(World& w) {
    game::OptionPopup* popup = nullptr;
    SceneObject* root = OptionBody(w, "OptionPopup", {560, 560}, popup);
    SceneObject* frame = &root->transform().Find("Frame")->sceneObject();
    // The three buttons carry fixed symbols as captions, so no label is handed back and the popup
    // needs no fields for them.
    PopupKit::Button(w, *frame, "RestartBt", "ui_button_blue", {-140, -120, 0},
                     PopupKit::kButtonSize,
                     PopupKit::Bind(popup, &game::OptionPopup::OnClickRestartBt), "Icon", "◀◀");
    PopupKit::Button(w, *frame, "HomeBt", "ui_button_blue", {140, -120, 0}, PopupKit::kButtonSize,
                     PopupKit::Bind(popup, &game::OptionPopup::OnClickHomeBt), "Icon", "▲");
    PopupKit::Button(w, *frame, "PlayBt", "ui_button_green", {0, -220, 0}, PopupKit::kButtonSize,
                     PopupKit::Bind(popup, &game::OptionPopup::OnClickPlayBt), "Icon", "▶");
    return root;
}

}  // namespace

// The type given here must belong to the popup component its builder adds, since the type is what
// the template is registered under.
void RegisterOptionPopups() {
    PopupKit::RegisterTemplate(PopupType::OptionLobbyPopup, BuildOptionLobby);
    PopupKit::RegisterTemplate(PopupType::OptionPopup, BuildOption);
}

}  // namespace assets
