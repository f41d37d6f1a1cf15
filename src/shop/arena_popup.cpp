/*
 * Feeds the arena table to a recycled list. Refresh counts the arenas, installs the row callback
 * and bounds the list; the list then hands over a row and an index, and OnInitializeItem fills
 * that row from the table. The same row object can serve different arenas as the player scrolls.
 */
#include "shop/arena_popup.h"

#include "data/arena_loader.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "services/sound_mgr.h"
#include "shop/arena_list_ui.h"
#include "shop/shop_rows.h"
#include "state/res_lookup.h"

namespace game {

void ArenaPopup::SetupDialog() {
    Popup::SetupDialog();
    Refresh();
}

std::vector<ArenaListUi*> ArenaPopup::listUis() const {
    std::vector<ArenaListUi*> out;
    for (const auto& ref : _listUis)
        if (ArenaListUi* row = ref.Get()) out.push_back(row);
    return out;
}

void ArenaPopup::Refresh() {
    const size_t count = ResLookup::Arenas().ids().size();
    _totalCount = count > 0 ? static_cast<int32_t>(count) : -1;
    if (platform::ui::RecycledList* list = _uiWrap.Get()) {
        // The list keeps this callback, so it captures a Ref and checks it on each call instead of
        // holding a bare this.
        list->onInitializeItem = [ref = platform::Ref<ArenaPopup>(this)](
                                     platform::SceneObject& row, int wrapIndex, int realIndex) {
            if (ArenaPopup* self = ref.Get()) self->OnInitializeItem(row, wrapIndex, realIndex);
        };
        ShopRows::Bound(*list, _totalCount);
        list->SortBasedOnScrollMovement();
    }
    if (platform::ui::ScrollView* view = _scrollView.Get()) view->ResetPosition();
}

void ArenaPopup::OnInitializeItem(platform::SceneObject& row, int, int realIndex) {
    ArenaListUi* ui = ShopRows::RowUi<ArenaListUi>(row, _listUis);
    if (!ui) return;
    // Indices may come negative, so -3 and 3 both mean arena 3. An empty table has _totalCount -1,
    // which makes the test below hide every row.
    const int r = realIndex < 0 ? -realIndex : realIndex;
    if (r >= _totalCount) {
        row.SetActive(false);
        return;
    }
    row.SetActive(true);
    // The fields go in before Refresh, which finds the record by _id.
    ui->_id = ResLookup::Arenas().ids()[static_cast<size_t>(r)];
    ui->_owner = this;
    ui->_listIdx = r;
    ui->Refresh();
}

void ArenaPopup::OnSelectItem(int id) {
    Popup::OnSelectItem(id);
    // Inactive rows can be skipped: OnInitializeItem refreshes a row whenever it switches it on.
    for (ArenaListUi* row : listUis())
        if (row->sceneObject().activeInHierarchy()) row->Refresh();
}

void ArenaPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void ArenaPopup::OnClickBackBt() {
    Popup::OnClickBackBt();
    ProcHide(BtResultType::kCancel);
}

}  // namespace game
