#pragma once
// The arena shop: every arena of the arena table, in table order, one recycled row each
// (ArenaListUi, built by the row's UIPrefabLoader on first use). A purchase or an equip that
// changes the arena in use ends the popup through the scene move (every popup is closed).

#include <cstdint>
#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform {
class SceneObject;
namespace ui {
class RecycledList;
class ScrollView;
}  // namespace ui
}  // namespace platform

namespace game {

class ArenaListUi;

class ArenaPopup : public Popup {
  public:
    void SetupDialog() override;
    // Refreshes every active row, the calling one included.
    using Popup::OnSelectItem;
    void OnSelectItem(int id) override;
    void OnClickBackBt() override;

    void OnInitializeItem(platform::SceneObject& row, int wrapIndex, int realIndex);
    void OnClickCloseBt();

    int32_t totalCount() const { return _totalCount; }
    std::vector<ArenaListUi*> listUis() const;

    // Template wiring.
    platform::Ref<platform::ui::ScrollView> _scrollView;
    platform::Ref<platform::ui::RecycledList> _uiWrap;

  private:
    void Refresh();

    std::vector<platform::Ref<ArenaListUi>> _listUis;
    int32_t _totalCount = 0;  // -1 for an empty arena table
};

}  // namespace game
