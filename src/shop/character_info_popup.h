#pragma once
// The character collection: every runner of the character table, one row each in table order,
// to buy with gems or put in use. Purchases and equips refresh the rows in place; the popup
// stays open until the close button or the back key.
//
// The five tab handlers all show the same full list (the tabs only switch which toggle is on
// and scroll back to the top); the template may carry fewer toggles than handlers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "ui/popup.h"

namespace platform::ui {
class RecycledList;
class ScrollView;
class Toggle;
}  // namespace platform::ui

namespace game {

class CharacterSelectListUi;

class CharacterInfoPopup : public Popup {
  public:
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
    const std::vector<platform::Ref<CharacterSelectListUi>>& listUis() const { return _listUis; }

    // Template bindings.
    std::vector<platform::Ref<platform::ui::Toggle>> _panelTabs;
    platform::Ref<platform::ui::ScrollView> _scrollView;
    platform::Ref<platform::ui::RecycledList> _uiWrap;

  private:
    void Refresh(bool resetList);
    void RefreshTab(int32_t index, bool setToogle);  // parameter spelled so
    void ClickTab(int32_t idx);

    std::vector<platform::Ref<CharacterSelectListUi>> _listUis;  // only grows
    const std::vector<std::string>* _items = nullptr;            // the loader's own list
    int32_t _totalCount = 0;
    int32_t _curTabIdx = 0;
    bool _isPlayingAds = false;  // nothing sets it: closing is never blocked
};

}  // namespace game
