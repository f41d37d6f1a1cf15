// Templates of the online services' popups: the ranking and the device link.
#include <memory>
#include <string>

#include "assets/popup_kit.h"
#include "assets/popup_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "screens/leaderboard_popup.h"
#include "ui/popup_manager.h"
#include "ui/popups/link_popup.h"

namespace assets {
namespace {

using platform::SceneObject;
using platform::World;
namespace ui = platform::ui;

SceneObject* BuildLeaderboard(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::LeaderboardPopup>(w, "LeaderboardPopup", root);
    PopupKit::Dimmer(w, *root);
    const platform::Vector2 frameSize{640, 900};
    SceneObject* frame = PopupKit::Frame(w, *root, frameSize);
    const float top = frameSize.y * 0.5f;
    popup->_titleLb = PopupKit::Label(w, *frame, "_titleLb", {0, top - 60, 0}, {400, 56}, 38);
    popup->_titleLb->SetBold(true);
    ui::Button* close = PopupKit::Button(
        w, *frame, "CloseBt", "ui_round_button", {frameSize.x * 0.5f - 50, top - 50, 0}, {72, 72},
        PopupKit::Bind(popup, &game::LeaderboardPopup::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {44, 44},
                     PopupKit::kButtonLabelDepth);
    // Rows start at y = top - 140 = 310 and step down 62 each, so row 1 sits at 248 and row 10 at
    // -310. A row 11 would land at -372, in the band of _myRankLb around y = -380, so raising
    // kRows beyond 11 also needs a taller frame or a smaller step.
    for (int i = 0; i < game::LeaderboardPopup::kRows; ++i) {
        const float y = top - 140 - i * 62.0f;
        SceneObject* row = PopupKit::Group(w, *frame, "Row" + std::to_string(i), {0, y, 0});
        // The three columns share the 640 wide frame without touching: rank spans x -285 to -215,
        // name -205 to 125 and score 130 to 290. Widening one means moving its neighbours.
        ui::Label* rank = PopupKit::Label(w, *row, "_rankLb", {-250, 0, 0}, {70, 44}, 28);
        rank->SetBold(true);
        ui::Label* name = PopupKit::Label(w, *row, "_nameLb", {-40, 0, 0}, {330, 44}, 26);
        // Left alignment makes the names begin at the same x whatever their length.
        name->SetAlignment(platform::render::TextAlign::Left);
        ui::Label* score = PopupKit::Label(w, *row, "_scoreLb", {210, 0, 0}, {160, 44}, 26);
        // The four lists grow in step, so index i means the same row in each of them; a row added
        // to one list must be added to the others as well.
        popup->_rowUis.emplace_back(row);
        popup->_rankLbs.emplace_back(rank);
        popup->_nameLbs.emplace_back(name);
        popup->_scoreLbs.emplace_back(score);
    }
    popup->_myRankLb = PopupKit::Label(w, *frame, "_myRankLb", {0, -top + 70, 0}, {560, 80}, 28);
    popup->_myRankLb->SetColor(platform::Color{1.0f, 0.86f, 0.3f, 1});
    return root;
}

// The code this device shows at the top; below it the keypad that types another device's code,
// laid out as a phone's: 1 2 3 / 4 5 6 / 7 8 9 / delete 0.
SceneObject* BuildLink(World& w) {
    SceneObject* root = nullptr;
    auto* popup = PopupKit::Root<game::LinkPopup>(w, "LinkPopup", root);
    PopupKit::Dimmer(w, *root);
    const platform::Vector2 frameSize{640, 860};
    SceneObject* frame = PopupKit::Frame(w, *root, frameSize);
    // Every height below counts down from this upper edge (430, measured from the frame's centre),
    // so a change of frame height moves the whole content with the edge. The code shown by this
    // device takes the offsets down to 340, the typing part those from 420 on.
    const float top = frameSize.y * 0.5f;
    popup->_titleLb = PopupKit::Label(w, *frame, "_titleLb", {0, top - 60, 0}, {440, 56}, 38);
    popup->_titleLb->SetBold(true);
    ui::Button* close = PopupKit::Button(w, *frame, "CloseBt", "ui_round_button",
                                         {frameSize.x * 0.5f - 50, top - 50, 0}, {72, 72},
                                         PopupKit::Bind(popup, &game::LinkPopup::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {44, 44},
                     PopupKit::kButtonLabelDepth);

    popup->_codeTitleLb =
        PopupKit::Label(w, *frame, "_codeTitleLb", {0, top - 135, 0}, {560, 40}, 26);
    // Button hands its caption label back through the address of a plain pointer, so a local
    // receives it first and the popup's field is set afterwards.
    ui::Label* codeBtLb = nullptr;
    popup->_codeBt = PopupKit::Button(
        w, *frame, "_codeBt", "ui_button_blue", {0, top - 205, 0}, {300, 72},
        PopupKit::Bind(popup, &game::LinkPopup::OnClickCodeBt), "_codeBtLb", "", &codeBtLb);
    popup->_codeBtLb = codeBtLb;
    popup->_codeLb = PopupKit::Label(w, *frame, "_codeLb", {0, top - 285, 0}, {440, 60}, 46);
    popup->_codeLb->SetBold(true);
    popup->_codeLb->SetColor(platform::Color{1.0f, 0.86f, 0.3f, 1});
    popup->_codeHintLb =
        PopupKit::Label(w, *frame, "_codeHintLb", {0, top - 340, 0}, {560, 40}, 22);

    popup->_enterTitleLb =
        PopupKit::Label(w, *frame, "_enterTitleLb", {0, top - 420, 0}, {560, 40}, 26);
    popup->_typedLb = PopupKit::Label(w, *frame, "_typedLb", {0, top - 480, 0}, {440, 56}, 40);
    popup->_typedLb->SetBold(true);
    const platform::Vector2 key{130, 62};
    // Column 0, 1, 2 gives x = -150, 0, 150, and each row lies 74 lower, starting at y = -130.
    // With keys of 130 by 62 this leaves gaps of 20 across and 12 down; the last row, at y = -352,
    // still ends above the frame's lower edge at -430.
    const auto keyAt = [&](int column, int row) {
        return platform::Vector3{(column - 1) * 150.0f, top - 560 - row * 74.0f, 0};
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 fill the grid from the top left: 6 gives column 5 % 3 = 2 and row 5 / 3 =
        // 1. Zero would break that formula, so it is placed by hand in the middle of the fourth
        // row.
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        // The handler has to pass its digit on, so it is written out instead of using Bind. The
        // digit is captured by value because the loop variable is gone by the time a key is
        // pressed, and the popup is looked up through a Ref at each press, so a press does nothing
        // once Get() returns null.
        PopupKit::Button(
            w, *frame, "Digit" + std::to_string(digit), "ui_button_grey", keyAt(column, row), key,
            [ref = platform::Ref<game::LinkPopup>(popup), digit] {
                if (game::LinkPopup* p = ref.Get()) p->OnClickDigit(digit);
            },
            "DigitLb", std::to_string(digit));
    }
    // Delete and join take the two cells beside the zero, columns 0 and 2 of the last row, which
    // the digit loop leaves free.
    PopupKit::Button(w, *frame, "DeleteBt", "ui_button_grey", keyAt(0, 3), key,
                     PopupKit::Bind(popup, &game::LinkPopup::OnClickDeleteBt), "DeleteLb", "◀");
    ui::Label* joinBtLb = nullptr;
    popup->_joinBt = PopupKit::Button(w, *frame, "_joinBt", "ui_button_blue", keyAt(2, 3), key,
                                      PopupKit::Bind(popup, &game::LinkPopup::OnClickJoinBt),
                                      "_joinBtLb", "", &joinBtLb);
    popup->_joinBtLb = joinBtLb;
    return root;
}

}  // namespace

// No popup is built here, as the builders need a World: each path only gets a factory that wraps
// its builder in an ObjectTemplate. The paths come from PopupManager::GetPopupPath rather than
// being spelled out, so they follow any change made there.
void RegisterOnlinePopups() {
    platform::Resources::Register(
        game::PopupManager::GetPopupPath(game::PopupType::LeaderboardPopup),
        [] { return std::make_shared<platform::ObjectTemplate>(BuildLeaderboard); });
    platform::Resources::Register(game::PopupManager::GetPopupPath(game::PopupType::LinkPopup), [] {
        return std::make_shared<platform::ObjectTemplate>(BuildLink);
    });
}

}  // namespace assets
