// Templates of the tutorial, cloud and language popups.
#include <memory>
#include <string>

#include "assets/popup_kit.h"
#include "assets/popup_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite_widget.h"
#include "ui/popup_manager.h"
#include "ui/popups/cloud_popup.h"
#include "ui/popups/language_popup.h"
#include "ui/popups/tutorial_desc_popup.h"
#include "ui/popups/tutorial_popup.h"

namespace assets {
namespace {

using game::PopupType;
using platform::SceneObject;
using platform::World;
namespace ui = platform::ui;

// Pages of the description popup, in the order the tutorial table's activePage counts.
constexpr const char* kTutorialPageIcons[] = {"icon_runner", "icon_stamina", "icon_levelup",
                                              "icon_trainer", "icon_race"};

// Root returns the popup component and sets root to its object, so it has to run before anything
// is attached. The hand and the button hang directly on the root, as this popup has no frame.
SceneObject* BuildTutorial(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::TutorialPopup>(w, "TutorialPopup", root);
    PopupKit::Dimmer(w, *root);
    ui::SpriteWidget* hand =
        PopupKit::Sprite(w, *root, "Hand", "ui_hand", {40, -60, 0}, {140, 140});
    auto* tw = hand->sceneObject().AddComponent<ui::PositionTween>();
    // The start equals the position the sprite was created at, so the hand does not jump when the
    // tween begins. It then travels 40 units along each axis, from (40, -60) to (0, -20).
    tw->SetFrom({40, -60, 0});
    tw->SetTo({0, -20, 0});
    tw->duration = 0.6f;
    tw->SetCurve(ui::TweenCurve::EaseInOut);
    tw->AddOnFinished(PopupKit::Bind(popup, &game::TutorialPopup::FinishedTw));
    popup->_posTw = tw;
    PopupKit::OkButton(w, *root, "OkBt", {0, -400, 0}, PopupKit::kButtonSize,
                       PopupKit::Bind(popup, &game::TutorialPopup::OnClickOkBt));
    return root;
}

// Builds one page for each entry of kTutorialPageIcons, all at the same spot in the frame, with a
// single description label shared below them. Nothing here chooses which page shows; the popup
// gets the pages in _pages for that.
SceneObject* BuildTutorialDesc(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::TutorialDescPopup>(w, "TutorialDescPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {620, 640});
    int i = 0;
    for (const char* icon : kTutorialPageIcons) {
        SceneObject* page = PopupKit::Group(w, *frame, "Page" + std::to_string(i++), {0, 130, 0});
        PopupKit::Sprite(w, *page, "Icon", icon, {0, 0, 0}, {220, 220});
        // The index in _pages equals the index in kTutorialPageIcons and the number in the
        // object's name: _pages[3] is Page3 with icon_trainer. Reordering the icons therefore
        // changes which page a given index means.
        popup->_pages.emplace_back(page);
    }
    popup->_descLb = PopupKit::Label(w, *frame, "_descLb", {0, -110, 0}, {540, 180}, 28);
    PopupKit::OkButton(w, *frame, "OkBt", {0, -250, 0}, PopupKit::kButtonSize,
                       PopupKit::Bind(popup, &game::TutorialDescPopup::OnClickOkBt));
    return root;
}

// The time, commander and day labels hang on their column's group and move or hide with it. Titles
// and buttons hang on the frame, so their positions are frame positions, while a label at y 80 in
// a group at y 60 ends up at 140 in the frame.
SceneObject* BuildCloud(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::CloudPopup>(w, "CloudPopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {640, 860});
    popup->_titleLb = PopupKit::Label(w, *frame, "_titleLb", {0, 350, 0}, {560, 56}, 38);
    popup->_titleLb->SetBold(true);
    // Two columns: the cloud copy (hidden while there is none) and this device's copy.
    auto column = [&](const std::string& side, float x, SceneObject*& group) {
        group = PopupKit::Group(w, *frame, side == "cloud" ? "_cloudUi" : "LocalUi", {x, 60, 0});
        return group;
    };
    SceneObject* cloudUi = nullptr;
    SceneObject* localUi = nullptr;
    // The columns stand 300 apart and their labels are 280 wide, which leaves 20 between the two
    // sides. Wider labels would need the columns moved apart too.
    column("cloud", -150, cloudUi);
    column("local", 150, localUi);
    popup->_cloudUi = cloudUi;
    // Attached to the frame and not to cloudUi, so this title stays visible when the cloud group
    // is hidden.
    popup->_cloudTitleLb =
        PopupKit::Label(w, *frame, "_cloudTitleLb", {-150, 220, 0}, {280, 48}, 28);
    popup->_localTitleLb =
        PopupKit::Label(w, *frame, "_localTitleLb", {150, 220, 0}, {280, 48}, 28);
    popup->_cloudTimeLb = PopupKit::Label(w, *cloudUi, "_cloudTimeLb", {0, 80, 0}, {280, 40}, 24);
    popup->_cloudCommanderLb =
        PopupKit::Label(w, *cloudUi, "_cloudCommanderLb", {0, 20, 0}, {280, 40}, 24);
    popup->_cloudDayLb = PopupKit::Label(w, *cloudUi, "_cloudDayLb", {0, -40, 0}, {280, 40}, 24);
    popup->_localTimeLb = PopupKit::Label(w, *localUi, "_localTimeLb", {0, 80, 0}, {280, 40}, 24);
    popup->_localCommanderLb =
        PopupKit::Label(w, *localUi, "_localCommanderLb", {0, 20, 0}, {280, 40}, 24);
    popup->_localDayLb = PopupKit::Label(w, *localUi, "_localDayLb", {0, -40, 0}, {280, 40}, 24);
    ui::Label* loadLb = nullptr;
    ui::Label* saveLb = nullptr;
    // Button returns the button and writes its label through the last argument, so _loadBtLb and
    // _saveBtLb can be filled only after these calls.
    popup->_loadBt = PopupKit::Button(
        w, *frame, "_loadBt", "ui_button_blue", {-150, -150, 0}, PopupKit::kButtonSize,
        PopupKit::Bind(popup, &game::CloudPopup::OnClickLoadBt), "_loadBtLb", "", &loadLb);
    popup->_saveBt = PopupKit::Button(
        w, *frame, "_saveBt", "ui_button_blue", {150, -150, 0}, PopupKit::kButtonSize,
        PopupKit::Bind(popup, &game::CloudPopup::OnClickSaveBt), "_saveBtLb", "", &saveLb);
    popup->_loadBtLb = loadLb;
    popup->_saveBtLb = saveLb;
    // A second device for the account (LinkPopup).
    ui::Label* linkLb = nullptr;
    popup->_linkBt = PopupKit::Button(
        w, *frame, "_linkBt", "ui_button_grey", {0, -255, 0}, {320, 70},
        PopupKit::Bind(popup, &game::CloudPopup::OnClickLinkBt), "_linkBtLb", "", &linkLb);
    popup->_linkBtLb = linkLb;
    // AutoPlayer::AnswerPopup picks buttons by parts of their names. "OkBt" matches its "Ok",
    // while the load, save and link names match none of its words, so renaming a button here can
    // change what it taps.
    PopupKit::OkButton(w, *frame, "OkBt", {0, -350, 0}, PopupKit::kButtonSize,
                       PopupKit::Bind(popup, &game::CloudPopup::OnClickOkBt));
    return root;
}

// The two language buttons share one size and sit 120 apart, which leaves a gap of 30 between
// their 90-high shapes.
SceneObject* BuildLanguage(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::LanguagePopup>(w, "LanguagePopup", root);
    PopupKit::Dimmer(w, *root);
    SceneObject* frame = PopupKit::Frame(w, *root, {560, 560});
    popup->_titleLb = PopupKit::Label(w, *frame, "_titleLb", {0, 220, 0}, {400, 56}, 38);
    popup->_titleLb->SetBold(true);
    // This popup has no OkButton. The "Back" in this name is what AutoPlayer::AnswerPopup finds
    // when it looks for a way to close the popup.
    PopupKit::Button(w, *frame, "BackArrowBt", "ui_round_button", {-220, 220, 0}, {72, 72},
                     PopupKit::Bind(popup, &game::LanguagePopup::OnClickBackArrowBt), "Arrow", "◀");
    ui::Label* en = nullptr;
    ui::Label* kr = nullptr;
    PopupKit::Button(w, *frame, "EnBt", "ui_button_blue", {0, 60, 0}, {360, 90},
                     PopupKit::Bind(popup, &game::LanguagePopup::OnClickEnBt), "Lang0", "", &en);
    // Korean has no button of its own: the game follows the device for it.
    PopupKit::Button(w, *frame, "KrBt", "ui_button_grey", {0, -60, 0}, {360, 90}, nullptr, "Lang1",
                     "", &kr);
    // Filled after both Button calls, which set en and kr. The order matches the label names:
    // index 0 is Lang0 (English), index 1 is Lang1 (Korean).
    popup->_langLbs = {en, kr};
    return root;
}

}  // namespace

// Pairs each popup type with the builder that creates the popup class of the same name. The
// builders keep root and widget pointers in locals only, so a builder can run again, or for
// another world, without touching an earlier popup.
void RegisterUtilityPopups() {
    PopupKit::RegisterTemplate(PopupType::TutorialPopup, BuildTutorial);
    PopupKit::RegisterTemplate(PopupType::TutorialDescPopup, BuildTutorialDesc);
    PopupKit::RegisterTemplate(PopupType::CloudPopup, BuildCloud);
    PopupKit::RegisterTemplate(PopupType::LanguagePopup, BuildLanguage);
}

}  // namespace assets
