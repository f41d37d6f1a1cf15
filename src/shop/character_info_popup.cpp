/*
 * Lists the character table in recycled rows and keeps them in step with purchases and equips. A
 * full Refresh takes the loader's id list, bounds the recycled list and scrolls to the top;
 * OnInitializeItem then fills each row by index. A light Refresh only redraws the rows on screen.
 * Opening the popup and tapping a tab take the full path, a buy or equip the light one.
 */
#include "shop/character_info_popup.h"

#include <cstdlib>

#include "data/character_loader.h"
#include "data/resource_mgr.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "services/sound_mgr.h"
#include "shop/character_select_list_ui.h"
#include "shop/shop_rows.h"

namespace game {

void CharacterInfoPopup::SetupDialog() {
    Popup::SetupDialog();
    Refresh(true);
    // The tab index outlives SetupDialog, so setting the dialog up again marks the tab chosen
    // last.
    RefreshTab(_curTabIdx, true);
}

void CharacterInfoPopup::Refresh(bool resetList) {
    // The light path leaves the list's bounds and scroll position alone, so the player stays at
    // the same place after buying.
    if (!resetList) {
        for (const auto& ref : _listUis)
            if (CharacterSelectListUi* row = ref.Get();
                row && row->sceneObject().activeInHierarchy())
                row->Refresh();
        return;
    }
    ResourceMgr* res = ResourceMgr::Instance();
    // This points into the loader and copies nothing. Without a resource manager it is null and
    // the count 0, so OnInitializeItem hides every row.
    _items = res ? &res->characterLoader().ids() : nullptr;
    _totalCount = _items ? static_cast<int32_t>(_items->size()) : 0;
    if (platform::ui::RecycledList* wrap = _uiWrap.Get()) {
        wrap->onInitializeItem = [self = platform::Ref<CharacterInfoPopup>(this)](
                                     platform::SceneObject& row, int wrapIndex, int realIndex) {
            if (CharacterInfoPopup* p = self.Get()) p->OnInitializeItem(row, wrapIndex, realIndex);
        };
        ShopRows::Bound(*wrap, _totalCount);
        wrap->SortBasedOnScrollMovement();
    }
    if (platform::ui::ScrollView* view = _scrollView.Get()) view->ResetPosition();
}

void CharacterInfoPopup::RefreshTab(int32_t index, bool setToogle) {
    // An index without a toggle is ignored: with three toggles, tab 4 still rebuilds the list but
    // marks nothing.
    if (!setToogle || index < 0 || index >= static_cast<int32_t>(_panelTabs.size())) return;
    // Quietly, as in the other shops: a notification would click and build the list again.
    if (platform::ui::Toggle* tab = _panelTabs[index].Get()) tab->SetValue(true, false);
}

void CharacterInfoPopup::ClickTab(int32_t idx) {
    SoundMgr::PlayClickSound();
    _curTabIdx = idx;
    Refresh(true);
    // Passing false makes RefreshTab return at once, leaving the toggles as the tap set them.
    RefreshTab(idx, false);
}

void CharacterInfoPopup::OnInitializeItem(platform::SceneObject& row, int, int realIndex) {
    CharacterSelectListUi* listUi = ShopRows::RowUi<CharacterSelectListUi>(row, _listUis);
    if (!listUi) return;
    // The sign is dropped, so -2 and 2 both show the third character; with 8 characters, index 8
    // and beyond hide the row.
    const int32_t r = std::abs(realIndex);
    if (!_items || r >= _totalCount) {
        row.SetActive(false);
        return;
    }
    row.SetActive(true);
    // All fields are set before Refresh, because a reused row still carries those of its previous
    // character.
    listUi->_owner = this;
    listUi->_listIdx = r;
    listUi->_id = (*_items)[static_cast<size_t>(r)];
    listUi->_isBlock = _curTabIdx == 0;
    listUi->Refresh();
}

void CharacterInfoPopup::OnSelectItem(platform::SceneObject*) {
    Refresh(false);
}

void CharacterInfoPopup::OnClickSelectBt() {
    SoundMgr::PlayClickSound();
}

void CharacterInfoPopup::OnClickAdsBt() {
    SoundMgr::PlayClickSound();
}

void CharacterInfoPopup::OnClickUnlockRandomBt() {
    // Nothing is unlocked: the list is only rebuilt and scrolled back to its start.
    SoundMgr::PlayClickSound();
    Refresh(true);
}

void CharacterInfoPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void CharacterInfoPopup::OnClickBackBt() {
    Popup::OnClickBackBt();
    if (!_isPlayingAds) ProcHide(BtResultType::kCancel);
}

}  // namespace game
