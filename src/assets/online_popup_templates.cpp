// Template of the ranking popup of the online services.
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
    ui::Button* close = PopupKit::Button(w, *frame, "CloseBt", "ui_round_button",
                                         {frameSize.x * 0.5f - 50, top - 50, 0}, {72, 72},
                                         PopupKit::Bind(popup, &game::LeaderboardPopup::OnClickCloseBt));
    PopupKit::Sprite(w, close->sceneObject(), "Icon", "icon_close", {0, 0, 0}, {44, 44}, PopupKit::kButtonLabelDepth);
    for (int i = 0; i < game::LeaderboardPopup::kRows; ++i) {
        const float y = top - 140 - i * 62.0f;
        SceneObject* row = PopupKit::Group(w, *frame, "Row" + std::to_string(i), {0, y, 0});
        ui::Label* rank = PopupKit::Label(w, *row, "_rankLb", {-250, 0, 0}, {70, 44}, 28);
        rank->SetBold(true);
        ui::Label* name = PopupKit::Label(w, *row, "_nameLb", {-40, 0, 0}, {330, 44}, 26);
        name->SetAlignment(platform::render::TextAlign::Left);
        ui::Label* score = PopupKit::Label(w, *row, "_scoreLb", {210, 0, 0}, {160, 44}, 26);
        popup->_rowUis.emplace_back(row);
        popup->_rankLbs.emplace_back(rank);
        popup->_nameLbs.emplace_back(name);
        popup->_scoreLbs.emplace_back(score);
    }
    popup->_myRankLb = PopupKit::Label(w, *frame, "_myRankLb", {0, -top + 70, 0}, {560, 80}, 28);
    popup->_myRankLb->SetColor(platform::Color{1.0f, 0.86f, 0.3f, 1});
    return root;
}

}  // namespace

void RegisterOnlinePopups() {
    platform::Resources::Register(game::PopupManager::GetPopupPath(game::PopupType::LeaderboardPopup), [] {
        return std::make_shared<platform::ObjectTemplate>(BuildLeaderboard);
    });
}

}  // namespace assets
