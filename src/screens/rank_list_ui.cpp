/*
 * Fills one reusable row: rank text, colours, prize, currency icon and name. SetInfo saves the
 * template colours before its first repaint and then sets each wired widget on every call, so
 * nothing from the row's previous place shows through.
 */
#include "screens/rank_list_ui.h"

#include <array>
#include <string_view>

#include "core/const_helper.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "ui/popup_widgets.h"
#include "util/text_format.h"

namespace game {

using popup_widgets::SetText;

namespace {
constexpr std::array<std::string_view, 3> kPodium = {"1st", "2nd", "3rd"};
}

void RankListUi::SetInfo(int32_t listIdx, const std::string& userName, MoneyType type, double score,
                         bool isPlayer, platform::Color color) {
    _listIdx = listIdx;
    KeepTemplateColours();
    if (platform::ui::Label* rank = _rankLb.Get()) {
        // The template colour goes on first and only a podium place with a prize replaces it.
        // Index 1 reads "2nd" in color, index 3 is numbered 4, and a zero score shows the question
        // text even at index 0.
        rank->SetColor(_rankLbColor);
        if (score == 0) {
            rank->SetText(std::string(ConstHelper::Question));
        } else if (listIdx >= 0 && listIdx < static_cast<int32_t>(kPodium.size())) {
            rank->SetText(std::string(kPodium[static_cast<size_t>(listIdx)]));
            rank->SetColor(color);
        } else {
            rank->SetText(FormatText(ConstHelper::Ranking, listIdx + 1));
        }
    }
    if (platform::ui::SpriteWidget* bg = _bgSp.Get())
        bg->SetColor(isPlayer ? kPlayerHighlight : _bgSpColor);
    popup_widgets::SetActive(_playerMarkUi, isPlayer);
    SetText(_scoreLb, platform::NumberFormatter::Format(score));
    if (platform::ui::SpriteWidget* icon = _iconSp.Get())
        icon->SetSpriteName(type == MoneyType::Gold ? "icon_gold" : "icon_ticket");
    SetText(_nameLb, userName);
}

void RankListUi::KeepTemplateColours() {
    // A second read would pick up the highlight or podium colour left by an earlier call.
    if (_templateColoursKept) return;
    _templateColoursKept = true;
    if (const platform::ui::Label* rank = _rankLb.Get()) _rankLbColor = rank->color();
    if (const platform::ui::SpriteWidget* bg = _bgSp.Get()) _bgSpColor = bg->color();
}

}  // namespace game
