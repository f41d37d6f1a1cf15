/*
 * Opening the store, switching tabs and the unlock button all go through Refresh(true), which
 * reinstalls the row callback, sets the list's range and returns the scroll view to its start;
 * RefreshTab then redraws captions and colours after an opening or a tab click. The range and the
 * row visibility both come from _totalCount, which stays zero here, so every slot offered to
 * OnInitializeItem is hidden. Selecting a row ends in Refresh(false), which returns at once.
 */
#include "shop/store_info_popup.h"

#include <algorithm>
#include <cstdlib>

#include "data/resource_mgr.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "services/sound_mgr.h"
#include "shop/shop_rows.h"
#include "shop/store_select_list_ui.h"
#include "util/text_format.h"

namespace game {

void StoreInfoPopup::SetupDialog() {
    Popup::SetupDialog();
    _totalCount = 0;
    Refresh(true);
    RefreshTab(_curTabIdx, true);
}

void StoreInfoPopup::Refresh(bool resetList) {
    if (!resetList) {
        // Nothing to redraw: no row is ever shown (its display has no data behind it).
        return;
    }
    if (platform::ui::RecycledList* wrap = _uiWrap.Get()) {
        // The callback holds a Ref and looks the popup up on each call, so a call arriving once
        // the popup is gone does nothing.
        wrap->onInitializeItem = [self = platform::Ref<StoreInfoPopup>(this)](
                                     platform::SceneObject& row, int wrapIndex, int realIndex) {
            if (StoreInfoPopup* p = self.Get()) p->OnInitializeItem(row, wrapIndex, realIndex);
        };
        ShopRows::Bound(*wrap, _totalCount);
        wrap->SortBasedOnScrollMovement();
    }
    if (platform::ui::ScrollView* view = _scrollView.Get()) view->ResetPosition();
}

void StoreInfoPopup::RefreshTab(int32_t index, bool setToogle) {
    // The two bound vectors may differ in length: the loop runs to the longer one and each access
    // checks its own size.
    const size_t tabs = std::max(_panelTabs.size(), _tabLbs.size());
    for (size_t i = 0; i < tabs; ++i) {
        const bool current = static_cast<int32_t>(i) == index;
        if (i < _tabLbs.size())
            if (platform::ui::Label* lb = _tabLbs[i].Get()) {
                lb->SetText(ResourceMgr::GetCapt(FormatText(kTabCaptionFormat, i)));
                lb->SetColor(current ? _menuTabActiveColor : _menuTabDeactiveColor);
            }
        // Quietly: the tab is already built; a notification would run the tab's handler, which
        // plays a click and builds the list a second time.
        if (setToogle && current && i < _panelTabs.size())
            if (platform::ui::Toggle* tab = _panelTabs[i].Get()) tab->SetValue(true, false);
    }
}

void StoreInfoPopup::ClickTab(int32_t idx) {
    SoundMgr::PlayClickSound();
    _curTabIdx = idx;
    Refresh(true);
    // Passing false leaves the toggles as they are and redraws only captions and colours.
    RefreshTab(idx, false);
}

void StoreInfoPopup::OnInitializeItem(platform::SceneObject& row, int, int realIndex) {
    if (StoreSelectListUi* listUi = ShopRows::RowUi<StoreSelectListUi>(row, _listUis))
        listUi->SetOwner(this);
    // With a count of 0 even row 0 fails the test, since 0 < 0 is false.
    row.SetActive(std::abs(realIndex) < _totalCount);
}

void StoreInfoPopup::OnSelectItem(platform::SceneObject*) {
    Refresh(false);
}

void StoreInfoPopup::OnClickSelectBt() {
    SoundMgr::PlayClickSound();
}

void StoreInfoPopup::OnClickAdsBt() {
    SoundMgr::PlayClickSound();
}

void StoreInfoPopup::OnClickUnlockRandomBt() {
    SoundMgr::PlayClickSound();
    Refresh(true);
}

void StoreInfoPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void StoreInfoPopup::OnClickBackBt() {
    if (!_isPlayingAds) ProcHide(BtResultType::kCancel);
}

}  // namespace game
