#pragma once
// The trainer shop: the trainers of the arena in use, split over two tabs by their category,
// one recycled row each (TrainerListUi, built by the row's UIPrefabLoader on first use).
// Opened by the lobby's trainer button; it pays nothing itself, every purchase goes through
// InvenInfo. Each opening starts on tab 0 (the manager destroys a closed popup).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform {
class SceneObject;
namespace ui {
class Label;
class RecycledList;
class ScrollView;
class Toggle;
}  // namespace ui
}  // namespace platform

namespace game {

class TrainerListUi;

class TrainerPopup : public Popup {
  public:
    static constexpr int kTabCount = 2;

    void SetupDialog() override;
    // Called by a row after its purchase: the other rows follow the new balance.
    using Popup::OnSelectItem;
    void OnSelectItem(int id) override;
    void OnClickBackBt() override;

    void OnInitializeItem(platform::SceneObject& row, int wrapIndex, int realIndex);
    void OnClickFirstTabBt();
    void OnClickSecondTabBt();
    void OnClickCloseBt();

    int32_t curTabIdx() const { return _curTabIdx; }
    const std::vector<std::string>& traners() const { return _traners; }
    // Every row component made so far, in creation order.
    std::vector<TrainerListUi*> listUis() const;

    // Template wiring.
    platform::Ref<platform::ui::ScrollView> _scrollView;
    platform::Ref<platform::ui::RecycledList> _uiWrap;
    std::array<platform::Ref<platform::ui::Toggle>, kTabCount> _panelTabs;
    std::array<platform::Ref<platform::ui::Label>, kTabCount> _tabLbs;

  private:
    void Refresh(bool resetList);
    void RefreshTab(int index, bool setToogle);
    void ClickTab(int idx);

    std::vector<platform::Ref<TrainerListUi>> _listUis;
    std::vector<std::string> _traners;  // the current tab's trainer ids, in the arena's order
    int32_t _curTabIdx = 0;
};

}  // namespace game
