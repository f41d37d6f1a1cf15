#pragma once
// One row of the race result list: place, name, prize and its currency icon.
//
// The player's own row takes a fixed highlight (kPlayerHighlight) and shows its outline
// (_playerMarkUi), whatever the place, so it stands apart from the rows around it.

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "platform/scene/component.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform::ui {
class Label;
class SpriteWidget;
}  // namespace platform::ui

namespace game {

class RankListUi : public platform::Component {
  public:
    // `listIdx`: the place, 0 for the winner. A score of exactly 0 marks a place without a prize
    // ("???"); the first three places read "1st", "2nd", "3rd" in `color`, the others "{n}th" in
    // the label's template colour. Rows are reused for other places as the list scrolls, so the
    // template colours of the label and the background come back whenever `color` does not apply.
    void SetInfo(int32_t listIdx, const std::string& userName, MoneyType type, double score,
                 bool isPlayer, platform::Color color);

    int32_t listIdx() const { return _listIdx; }

    // The player's row background: full-strength and warm, where the others are dimmed blue.
    static constexpr platform::Color kPlayerHighlight{1.0f, 0.9f, 0.6f, 1.0f};

    // Template wiring.
    platform::Color _eliminationColor{1, 0.3f, 0.3f, 1};
    platform::Ref<platform::ui::Label> _nameLb;
    platform::Ref<platform::ui::Label> _scoreLb;
    platform::Ref<platform::ui::Label> _rankLb;
    platform::Ref<platform::ui::SpriteWidget> _bgSp;
    platform::Ref<platform::ui::SpriteWidget> _iconSp;
    // The outline around the player's row; shown on that row only.
    platform::Ref<platform::SceneObject> _playerMarkUi;

  private:
    void KeepTemplateColours();

    int32_t _listIdx = 0;
    bool _templateColoursKept = false;
    platform::Color _rankLbColor;
    platform::Color _bgSpColor;
};

}  // namespace game
