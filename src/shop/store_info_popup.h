#pragma once
// The store: a frame of five tabs whose captions come from the caption table ("shop_tab_0" ..
// "shop_tab_4"), the current one in the active colour, over a list that is always empty. No
// screen opens it; shown anyway, it closes with the close button or the back key.

#include <cstdint>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class Label;
class RecycledList;
class ScrollView;
class Toggle;
}  // namespace platform::ui

namespace game {

class StoreSelectListUi;

class StoreInfoPopup : public Popup {
  public:
    static constexpr const char* kTabCaptionFormat = "shop_tab_{0}";

    using Popup::OnSelectItem;
    void SetupDialog() override;
    void OnSelectItem(platform::SceneObject* go) override;
    void OnClickBackBt() override;

    void OnInitializeItem(platform::SceneObject& row, int wrapIndex, int realIndex);

    void OnClickFirstTabBt() { ClickTab(0); }
    void OnClickSecondTabBt() { ClickTab(1); }
    void OnClickThirdTabBt() { ClickTab(2); }
    void OnClickFourthTabBt() { ClickTab(3); }
    void OnClickFifthTabBt() { ClickTab(4); }
    void OnClickSelectBt();
    void OnClickAdsBt();
    void OnClickUnlockRandomBt();
    void OnClickCloseBt();

    int32_t curTabIdx() const { return _curTabIdx; }
    int32_t totalCount() const { return _totalCount; }
    const std::vector<platform::Ref<StoreSelectListUi>>& listUis() const { return _listUis; }

    // Template bindings.
    platform::Color _menuTabActiveColor{1, 1, 1, 1};
    platform::Color _menuTabDeactiveColor{0.6f, 0.65f, 0.75f, 1};
    std::vector<platform::Ref<platform::ui::Toggle>> _panelTabs;
    std::vector<platform::Ref<platform::ui::Label>> _tabLbs;  // parallel to _panelTabs
    platform::Ref<platform::ui::ScrollView> _scrollView;
    platform::Ref<platform::ui::RecycledList> _uiWrap;

  private:
    void Refresh(bool resetList);
    void RefreshTab(int32_t index, bool setToogle);  // parameter spelled so
    void ClickTab(int32_t idx);

    std::vector<platform::Ref<StoreSelectListUi>> _listUis;
    int32_t _totalCount = 0;
    int32_t _curTabIdx = 0;
    bool _isPlayingAds = false;  // nothing sets it: closing is never blocked
};

}  // namespace game
